#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "setup/car_setup.hpp"
#include "sheet/items.hpp"
#include "sheet/walk_steps.hpp"

// What a setup file holds for each item of the sheet that gave it, and
// whether that is what the sheet wrote. The file stores some values other
// than as written, without a word from the conversion: a circuit name not in
// the list, an anti-roll stiffness not in its table, a number beyond a byte
// (its low byte kept), a brake below 50 or between two steps of 0.125, a ride
// height's fraction and a spring rate's remainder. Each such value is marked,
// with what the file holds instead.

// The texts are views of the listing's `text`.
struct held_value {
  std::string_view label;    // which of the item's values: "front", "3", "left"; may be empty
  unsigned stored = 0;       // the byte or word in the file
  std::string_view means;    // the stored value in the sheet's units
  std::string_view written;  // the value as the line gives it
  bool as_written = true;    // false: the file holds something else
  std::string_view why;      // when not as written, why, and what the file holds
};

struct held_item {
  const item_description* item = nullptr;
  std::span<const held_value> values;  // in the listing's `values`
};

// Every value in one array, each item's a part of it, and every value's texts
// in one text, so that a listing makes no allocation for each item or value.
// Moving it keeps the items' parts and the values' texts; it is not copied.
struct held_listing {
  std::vector<held_value> values;
  std::vector<held_item> items;
  std::vector<char> text;

  held_listing() = default;
  held_listing(held_listing&&) = default;
  held_listing& operator=(held_listing&&) = default;
  held_listing(const held_listing&) = delete;
  held_listing& operator=(const held_listing&) = delete;
};

// The items of a sheet that converted to `file`, each read again from the
// line its walk step found (`step_lines`, as the walk read them).
held_listing held_items(const std::array<std::string_view, walk_step_count>& step_lines,
                        const setup_bytes& file);

// The value a failed conversion could not read: the item whose message
// `message` is, which of its values, and the column its scan started at.
struct missing_value {
  const item_description* item = nullptr;
  std::string_view label;
  std::size_t column = 0;
};
std::optional<missing_value> value_missing(std::string_view message, std::string_view line);

// A stored value of `item`, `index`-th of its values, from the file's bytes.
unsigned stored_value(const setup_bytes& file, const item_description& item, std::size_t index);
