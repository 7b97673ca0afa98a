#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sheet/items.hpp"

// What reading one item from its line found: where each value came from, what
// the read took of it and what the item's rule stores, and the first value
// that could not be read. Columns are offsets into the line, from 0; a walk
// keeps the reading of every item, so they take no more room than a line's
// columns need.

using line_column = std::uint16_t;

// A character that a number may hold: one before a value's column means the
// value was written starting there, and the read took only its end.
constexpr bool is_number_character(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-';
}

struct value_reading {
  line_column column = 0;        // where its number (or circuit's name) begins
  line_column number_size = 0;   // the characters of its number from there
  line_column consumed = 0;      // what the read took from there, the pattern's characters included
  line_column written_from = 0;  // where the text as written begins: `column`, or before it
  line_column written_size = 0;  // up to a space, a tab, the line's end or the next value
  std::int16_t integer = 0;      // the value, for an item of whole numbers
  float real = 0;                // the value, for an item of reals
  unsigned stored = 0;           // the byte, or the word of an anti-roll index
  bool matched =
      true;  // false: no circuit or stiffness of the tables, and the field keeps its value
};

// Why a value could not be read.
enum class unreadable_why : std::uint8_t {
  blank,         // the line holds nothing but white space from the value's column on
  not_a_number,  // the text where a number was due is not one
  out_of_range,  // a number too large for what holds it
  literal,       // a character of the pattern was due and another stands there
  beyond_rule,   // a real too large for the item's rule to turn into a byte
};

struct unreadable_value {
  std::uint8_t index = 0;  // which of the item's values
  line_column column = 0;  // where reading it failed
  unreadable_why why = unreadable_why::blank;
  // For a literal: the pattern's characters due there, by their place in
  // the item's pattern (expected_text gives them).
  std::uint8_t expected_from = 0;
  std::uint8_t expected_size = 0;
};

// The pattern's characters that were due where `failed` stopped.
constexpr std::string_view expected_text(const item_description& item,
                                         const unreadable_value& failed) {
  return item.pattern.substr(failed.expected_from, failed.expected_size);
}

struct item_reading {
  std::array<value_reading, most_item_values> values{};
  std::uint8_t read = 0;  // the values read, the first ones of the item
  std::optional<unreadable_value> unreadable;
  // Past the value that cannot be read, for an item of one scan a value: the
  // values after it that read as written, at their places in `values`, and
  // the first after it that does not. Only a check reads them, to judge them
  // (read_past_unreadable); nothing stores them.
  std::uint8_t read_past = 0;
  std::optional<unreadable_value> unreadable_past;
};

// Reads `item` from `line` (a sheet's line, whose every column a line_column
// holds) as its description says: one scan of its pattern, or one scan a
// value, the second only when the first gave its value.
item_reading read_item(std::string_view line, const item_description& item);

// The second scan of `item`, after a first that could not be read, as if it
// had been, into `reading`'s values past it. A conversion stops at the
// value; a check reads on, so that one run shows what the later values
// would read. Nothing for an item of one scan, whose pattern cannot go on
// past a value.
void read_past_unreadable(std::string_view line, const item_description& item,
                          item_reading& reading);

// Whether value `index` of `reading` was read past the value that could not
// be read.
constexpr bool is_read_past(const item_reading& reading, std::size_t index) {
  return reading.unreadable && index > reading.unreadable->index &&
         index <= std::size_t{reading.unreadable->index} + reading.read_past;
}

// The message when a value of `item` cannot be read: the item's pattern with
// the axle's name, for an axle item, or with no detail. The one way an item's
// message is made; items.hpp checks that the counts fit.
std::string unreadable_message(const item_description& item);

// The text as written of a value read, and the text found where one failed.
std::string_view written_text(std::string_view line, const value_reading& value);
std::string_view text_at(std::string_view line, std::size_t column);
