#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "sheet/items.hpp"
#include "sheet/walk.hpp"

// The blank template built in from examples/template.txt, and where its
// blanks stand: a sheet decoded from a setup file is the template filled
// in, and the page writes a value into a sheet where the template has its
// blank.

// A run of underscores in a line of the template: a value's place, as wide
// as the widest text of its item.
struct blank {
  std::size_t start = 0;
  std::size_t width = 0;
};

// The blanks of a line, as many as there is room for.
struct line_blanks {
  std::array<blank, 16> blanks{};
  std::size_t count = 0;
};

line_blanks blanks_of(std::string_view line);

// The blank of each value of `item` on `line`, its step's line in the
// template: the first blank at or past each scan's column, and the next
// ones for the scan's other values. Fails when the line has too few.
std::array<blank, most_item_values> value_blanks(std::string_view line,
                                                 const item_description& item);

// The template as the program holds it, byte for byte examples/template.txt.
std::string_view blank_template();

// The template from its column ruler on (its instructions stand before it),
// and each step's line in it as the walk finds a sheet's.
struct template_layout {
  std::string_view text;
  walk_trace trace;
};

const template_layout& layout_of_template();

// The blank of value `index` of `item` in the template.
blank template_blank(const item_description& item, std::size_t index);
