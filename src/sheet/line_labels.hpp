#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "reader/read_skip.hpp"
#include "sheet/items.hpp"
#include "sheet/visible_text.hpp"
#include "sheet/walk_steps.hpp"

// What a line's label says about the line, for a check of a sheet: the walk
// takes some lines by their position alone, and finds others by a label that
// must begin the line exactly. A driver's slips (a line swapped, a label in
// lower case) are found by reading the labels as a person would.

// The label of a line that `item` is read from: its text before the item's
// first column, without the white space around it, the line's end, or a
// number written after the words (another item's value begun early).
std::string_view line_label(std::string_view line, const item_description& item);

// Whether `label` names `item` by all the words of its name, whatever their
// case, order and punctuation, the axle aside.
bool names_item(std::string_view label, const item_description& item);

// Whether `line` is labelled as an item read from `step`'s line: its label
// (line_label) names the item.
bool labelled_as(std::string_view line, walk_step step);

// Whether `label` names an item of the sheet other than `item`, and not
// `item` itself. A label names an item by the words of its name, whatever
// their case, order and punctuation, the axle aside: "Bump (fast)" names
// Fast Bump, "Anti-roll bar (rear)" the anti-roll. Words of no item, a
// driver's own or another language's, name nothing.
bool names_another_item(std::string_view label, const item_description& item);

// Where a line writes an item on a line of its own, as a driver may write
// the gears below the wings ("Gears: 13,17,21,25,28,31"): from the first
// word of the item's name, in any case, through the numbers after it. At
// most one other word may stand between ("Brake bal: 56.5"), and not
// another item's name; none where no number follows.
struct line_part {
  std::size_t from = 0;
  std::size_t size = 0;
};
std::optional<line_part> item_written_apart(std::string_view line, const item_description& item);

// A line a label search passed over that nearly begins with the label: in
// another case, with other spaces, indented, after a byte-order mark or a
// no-break space, after a carriage return inside the line, or the label
// exactly on a last line that has no line feed and so does not count.
enum class near_way : std::uint8_t {
  differs,            // in the ways of `differences`
  after_return,       // the label follows a carriage return inside the line
  without_line_feed,  // the label exactly, on a last line without a line feed
};
// How a line differs from a label, as bits.
enum label_difference : unsigned {
  byte_order_mark_before = 1,
  indented = 2,
  case_differs = 4,
  spacing_differs = 8,
};
struct near_label {
  std::size_t size = 0;  // the line's characters that show it, from its start
  near_way way = near_way::differs;
  unsigned differences = 0;
};
std::optional<near_label> nearly_begins(std::string_view line, std::string_view label);

// The lines a label search must show (reader/read_skip.hpp) for every one
// that nearly begins with one of `labels`, as nearly_begins takes it, to be
// seen: those that begin loosely with a label, past a byte-order mark and
// the spaces a person sees (whose bytes are all taken as leading), and those
// with a carriage return followed by a label's first character. It shows
// more than nearly_begins takes, never less, and costs a look at a few
// characters.
constexpr read_filter nearly_beginning(std::initializer_list<std::string_view> labels) {
  read_filter filter;
  for (const std::string_view text : {std::string_view(" \t"), utf8_byte_order_mark,
                                      utf8_no_break_space, latin1_no_break_space}) {
    for (const char c : text) {
      filter.add(c, read_filter::leading);
    }
  }
  for (const std::string_view label : labels) {
    filter.add_label(label);
    for (const char first : label.substr(0, 1)) {
      filter.add(first, read_filter::after_return);
    }
  }
  return filter;
}

// A circuit of the list that `text` nearly names, as a person would take
// it: the name in another case or spacing ("monaco", "San  Marino"), or
// one letter off with its first letter right ("Monacco", "Monac"). A name
// in another language ("Kanada") is no guess. None where it names none so.
std::optional<std::string_view> nearly_named_circuit(std::string_view text);
