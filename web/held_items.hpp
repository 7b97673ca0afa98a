#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "convert_sheet.hpp"

// What the page shows beside a converted sheet: each item as the setup file
// holds it, and whether the file holds what the sheet wrote. The file stores
// three kinds of value silently changed, as the command line does: a circuit
// name not in the list (held as the first circuit), an anti-roll stiffness
// not in its table (held as the first entry) and a number beyond a byte (held
// by its low byte). Those are found here by scanning each item's line again
// and comparing what it says with what was stored; the conversions are not
// asked.

// One value of an item.
struct held_value {
  std::string label;       // which of the item's values: "front", "3", ...; may be empty
  int stored = 0;          // the byte or word in the file
  std::string means;       // the stored value in the sheet's own terms
  std::string written;     // the value as the sheet's line gives it
  bool as_written = true;  // false: the file cannot hold the written value
  std::string why;         // when not as written, what the file holds instead and why
};

struct held_item {
  std::string name;      // "Circuit", "Front Spring Rate", ...
  std::size_t step = 0;  // the walk step whose line gives it (walk_trace numbering)
  std::vector<held_value> values;
};

// The items of a successful conversion of `sheet`, in the sheet's order.
std::vector<held_item> held_items(std::string_view sheet, const sheet_conversion& conversion);

// The line of the sheet that begins at `offset`, as the walk read it: through
// its line feed, or max_line_length characters, or to the sheet's end.
std::string_view line_at(std::string_view sheet, std::uint64_t offset);
