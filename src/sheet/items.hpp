#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "fail/messages.hpp"
#include "setup/car_setup.hpp"
#include "sheet/tables.hpp"
#include "sheet/walk_steps.hpp"

// The sheet's items, each described once: the line that holds it, where and
// how its values are read, the message when they cannot be, the bytes of the
// setup file it fills and the rule that turns a value into a byte and back
// (value_rules.hpp). The walk (read_item, store_item), the check of a sheet,
// the listing of what a file holds and the sheet written back from a file
// all read it here.

// The axle an axle item is read for; it also names the axle in messages.
// Whole-car items have none.
enum axle : int { whole_car = 0, front_axle = 1, rear_axle = 2 };

// The axle's word in messages: "Front", "Rear", or none.
constexpr std::string_view axle_name(axle which) {
  return axle_names[static_cast<std::size_t>(which)];
}

// How an item's sheet value becomes a byte, and which text gives a byte.
enum class value_rule : std::uint8_t {
  circuit_name,           // a name of circuit_names on the line; the byte is its index
  two_characters,         // a number of at most two characters, kept by its low byte
  low_byte,               // a number kept by its low byte
  brake_eighths,          // eighths of a unit above 50; 50 and below are 0
  front_anti_roll_index,  // the index of the stiffness in front_anti_roll_table
  rear_anti_roll_index,   // the index of the stiffness in rear_anti_roll_table
  tens,                   // tens of the sheet's unit, the remainder dropped
  half_millimetres,       // the whole millimetres, doubled
};

enum class sheet_item : std::uint8_t {
  circuit,
  wings,
  gears,
  brake,
  front_anti_roll,
  front_packers,
  front_fast_bump,
  front_fast_rebound,
  front_slow_bump,
  front_slow_rebound,
  front_spring_rate,
  front_ride_height,
  rear_packers,
  rear_fast_bump,
  rear_fast_rebound,
  rear_slow_bump,
  rear_slow_rebound,
  rear_spring_rate,
  rear_ride_height,
  rear_anti_roll,
};

inline constexpr std::size_t sheet_item_count =
    static_cast<std::size_t>(sheet_item::rear_anti_roll) + 1;

// The most values an item has: the six gears.
inline constexpr std::size_t most_item_values = 6;

struct item_description {
  std::string_view name;  // as listings show it: "Front Spring Rate"
  walk_step step;         // whose line holds the item
  axle which;
  // Where each scan of the line starts: one scan of `pattern` that reads all
  // the values, or (axle items) one scan a value. The circuit's name is
  // searched for over the whole line, from column 0.
  std::array<std::size_t, 2> columns;
  std::size_t scans;
  std::string_view pattern;  // empty for the circuit's name
  // When a value cannot be read: an axle item's takes the axle's name for its
  // "%s", a whole-car item's has none (checked below; unreadable_message
  // makes it).
  std::string_view message;
  std::size_t offset;  // the file's first byte of the item's field
  std::size_t values;  // the values read, each one field element
  std::size_t width;   // bytes a value takes in the file: 1, or 2 for a word
  value_rule rule;
  std::array<std::string_view, most_item_values> labels;  // each value's name among the item's
  std::string_view value_name;  // a value in words, "%s" its label: "gear %s", "the brake"
  std::string_view noun;        // what holds a range, in words: "a packer", "the brake"
};

// Whether the item's values are reals ("%f") rather than whole numbers.
constexpr bool reads_reals(const item_description& item) {
  return item.pattern.ends_with('f');
}

// The column the scan that reads value `index` of `item` starts at.
constexpr std::size_t scan_column_of(const item_description& item, std::size_t index) {
  return item.columns[item.scans == 1 ? 0 : index];
}

namespace item_columns {
// Every axle item has its second value at 55; spring rates and ride heights
// start a column before the others.
inline constexpr std::array<std::size_t, 2> axle{25, 55};
inline constexpr std::array<std::size_t, 2> wide_axle{24, 55};
}  // namespace item_columns

inline constexpr std::array<std::string_view, most_item_values> no_labels{};
inline constexpr std::array<std::string_view, most_item_values> sides{"left", "right"};

// What differs between the axle items; the rest is the same for all.
struct axle_item_fields {
  std::string_view name;  // the front axle's or the rear axle's own
  walk_step step;
  axle which;
  std::array<std::size_t, 2> columns;
  std::string_view pattern;
  message_pattern<1> message;  // "%s": the axle's name
  std::size_t offset;
  value_rule rule;
  std::string_view noun;
};

// An axle item's description: two values, one scan each, a byte each.
constexpr item_description axle_item(const axle_item_fields& fields) {
  return {.name = fields.name,
          .step = fields.step,
          .which = fields.which,
          .columns = fields.columns,
          .scans = 2,
          .pattern = fields.pattern,
          .message = fields.message.text,
          .offset = fields.offset,
          .values = 2,
          .width = 1,
          .rule = fields.rule,
          .labels = sides,
          .value_name = "the %s value",
          .noun = fields.noun};
}

// In the sheet's order, indexed by sheet_item. Columns and patterns as
// read_item scans them.
inline constexpr std::array<item_description, sheet_item_count> sheet_items{{
    {.name = "Circuit",
     .step = walk_step::circuit_line,
     .which = whole_car,
     .columns = {0, 0},
     .scans = 1,
     .pattern = "",
     .message = "",
     .offset = offsetof(car_setup, circuit),
     .values = 1,
     .width = 1,
     .rule = value_rule::circuit_name,
     .labels = no_labels,
     .value_name = "the circuit",
     .noun = ""},
    {.name = "Wings",
     .step = walk_step::wings_line,
     .which = whole_car,
     .columns = {6, 0},
     .scans = 1,
     .pattern = "%02dF/%02dR",
     .message = messages::wings_unreadable.text,
     .offset = offsetof(car_setup, front_wing),
     .values = 2,
     .width = 1,
     .rule = value_rule::two_characters,
     .labels = {"front", "rear"},
     .value_name = "the %s wing",
     .noun = "a wing"},
    {.name = "Gears",
     .step = walk_step::wings_line,
     .which = whole_car,
     .columns = {23, 0},
     .scans = 1,
     .pattern = "%d,%d,%d,%d,%d,%d",
     .message = messages::gears_unreadable.text,
     .offset = offsetof(car_setup, gears),
     .values = 6,
     .width = 1,
     .rule = value_rule::low_byte,
     .labels = {"1", "2", "3", "4", "5", "6"},
     .value_name = "gear %s",
     .noun = "a gear"},
    {.name = "Brake",
     .step = walk_step::wings_line,
     .which = whole_car,
     .columns = {55, 0},
     .scans = 1,
     .pattern = "%f",
     .message = messages::brake_unreadable.text,
     .offset = offsetof(car_setup, brake),
     .values = 1,
     .width = 1,
     .rule = value_rule::brake_eighths,
     .labels = no_labels,
     .value_name = "the brake",
     .noun = "the brake"},
    {.name = "Front Anti-Roll",
     .step = walk_step::front_packers_line,
     .which = whole_car,
     .columns = {40, 0},
     .scans = 1,
     .pattern = "%d",
     .message = messages::front_anti_roll_unreadable.text,
     .offset = offsetof(car_setup, front_anti_roll),
     .values = 1,
     .width = 2,
     .rule = value_rule::front_anti_roll_index,
     .labels = no_labels,
     .value_name = "the front anti-roll",
     .noun = ""},
    axle_item({.name = "Front Packers",
               .step = walk_step::front_packers_line,
               .which = front_axle,
               .columns = item_columns::axle,
               .pattern = "%d",
               .message = messages::packers_unreadable,
               .offset = offsetof(car_setup, front_packers),
               .rule = value_rule::low_byte,
               .noun = "a packer"}),
    axle_item({.name = "Front Fast Bump",
               .step = walk_step::front_fast_bump_line,
               .which = front_axle,
               .columns = item_columns::axle,
               .pattern = "%d",
               .message = messages::fast_bump_unreadable,
               .offset = offsetof(car_setup, front_fast_bump),
               .rule = value_rule::low_byte,
               .noun = "a fast bump"}),
    axle_item({.name = "Front Fast Rebound",
               .step = walk_step::front_fast_rebound_line,
               .which = front_axle,
               .columns = item_columns::axle,
               .pattern = "%d",
               .message = messages::fast_rebound_unreadable,
               .offset = offsetof(car_setup, front_fast_rebound),
               .rule = value_rule::low_byte,
               .noun = "a fast rebound"}),
    axle_item({.name = "Front Slow Bump",
               .step = walk_step::front_slow_bump_line,
               .which = front_axle,
               .columns = item_columns::axle,
               .pattern = "%d",
               .message = messages::slow_bump_unreadable,
               .offset = offsetof(car_setup, front_slow_bump),
               .rule = value_rule::low_byte,
               .noun = "a slow bump"}),
    axle_item({.name = "Front Slow Rebound",
               .step = walk_step::front_slow_rebound_line,
               .which = front_axle,
               .columns = item_columns::axle,
               .pattern = "%d",
               .message = messages::slow_rebound_unreadable,
               .offset = offsetof(car_setup, front_slow_rebound),
               .rule = value_rule::low_byte,
               .noun = "a slow rebound"}),
    axle_item({.name = "Front Spring Rate",
               .step = walk_step::front_spring_rate_line,
               .which = front_axle,
               .columns = item_columns::wide_axle,
               .pattern = "%d",
               .message = messages::spring_rate_unreadable,
               .offset = offsetof(car_setup, front_spring_rate),
               .rule = value_rule::tens,
               .noun = "a spring rate"}),
    axle_item({.name = "Front Ride Height",
               .step = walk_step::front_ride_height_line,
               .which = front_axle,
               .columns = item_columns::wide_axle,
               .pattern = "%f",
               .message = messages::ride_height_unreadable,
               .offset = offsetof(car_setup, front_ride_height),
               .rule = value_rule::half_millimetres,
               .noun = "a ride height"}),
    axle_item({.name = "Rear Packers",
               .step = walk_step::rear_packers_line,
               .which = rear_axle,
               .columns = item_columns::axle,
               .pattern = "%d",
               .message = messages::packers_unreadable,
               .offset = offsetof(car_setup, rear_packers),
               .rule = value_rule::low_byte,
               .noun = "a packer"}),
    axle_item({.name = "Rear Fast Bump",
               .step = walk_step::rear_fast_bump_line,
               .which = rear_axle,
               .columns = item_columns::axle,
               .pattern = "%d",
               .message = messages::fast_bump_unreadable,
               .offset = offsetof(car_setup, rear_fast_bump),
               .rule = value_rule::low_byte,
               .noun = "a fast bump"}),
    axle_item({.name = "Rear Fast Rebound",
               .step = walk_step::rear_fast_rebound_line,
               .which = rear_axle,
               .columns = item_columns::axle,
               .pattern = "%d",
               .message = messages::fast_rebound_unreadable,
               .offset = offsetof(car_setup, rear_fast_rebound),
               .rule = value_rule::low_byte,
               .noun = "a fast rebound"}),
    axle_item({.name = "Rear Slow Bump",
               .step = walk_step::rear_slow_bump_line,
               .which = rear_axle,
               .columns = item_columns::axle,
               .pattern = "%d",
               .message = messages::slow_bump_unreadable,
               .offset = offsetof(car_setup, rear_slow_bump),
               .rule = value_rule::low_byte,
               .noun = "a slow bump"}),
    axle_item({.name = "Rear Slow Rebound",
               .step = walk_step::rear_slow_rebound_line,
               .which = rear_axle,
               .columns = item_columns::axle,
               .pattern = "%d",
               .message = messages::slow_rebound_unreadable,
               .offset = offsetof(car_setup, rear_slow_rebound),
               .rule = value_rule::low_byte,
               .noun = "a slow rebound"}),
    axle_item({.name = "Rear Spring Rate",
               .step = walk_step::rear_spring_rate_line,
               .which = rear_axle,
               .columns = item_columns::wide_axle,
               .pattern = "%d",
               .message = messages::spring_rate_unreadable,
               .offset = offsetof(car_setup, rear_spring_rate),
               .rule = value_rule::tens,
               .noun = "a spring rate"}),
    axle_item({.name = "Rear Ride Height",
               .step = walk_step::rear_ride_height_line,
               .which = rear_axle,
               .columns = item_columns::wide_axle,
               .pattern = "%f",
               .message = messages::ride_height_unreadable,
               .offset = offsetof(car_setup, rear_ride_height),
               .rule = value_rule::half_millimetres,
               .noun = "a ride height"}),
    {.name = "Rear Anti-Roll",
     .step = walk_step::rear_anti_roll_line,
     .which = whole_car,
     .columns = {41, 0},
     .scans = 1,
     .pattern = "%d",
     .message = messages::rear_anti_roll_unreadable.text,
     .offset = offsetof(car_setup, rear_anti_roll),
     .values = 1,
     .width = 2,
     .rule = value_rule::rear_anti_roll_index,
     .labels = no_labels,
     .value_name = "the rear anti-roll",
     .noun = ""},
}};

constexpr const item_description& describe(sheet_item item) {
  return sheet_items[static_cast<std::size_t>(item)];
}

// The items are in the walk's order, and each axle's items in the same order.
static_assert([] {
  for (std::size_t at = 1; at < sheet_items.size(); ++at) {
    if (sheet_items[at].step < sheet_items[at - 1].step) {
      return false;
    }
  }
  constexpr std::size_t axle_items = static_cast<std::size_t>(sheet_item::rear_packers) -
                                     static_cast<std::size_t>(sheet_item::front_packers);
  for (std::size_t at = 0; at < axle_items; ++at) {
    const auto& front = sheet_items[static_cast<std::size_t>(sheet_item::front_packers) + at];
    const auto& rear = sheet_items[static_cast<std::size_t>(sheet_item::rear_packers) + at];
    if (front.which != front_axle || rear.which != rear_axle || front.rule != rear.rule ||
        front.columns != rear.columns || front.message != rear.message) {
      return false;
    }
  }
  std::size_t most = 0;
  for (const item_description& item : sheet_items) {
    most = item.values > most ? item.values : most;
  }
  return most == most_item_values;
}());

// Each axle item's message takes one detail, the axle's name, and every other
// item's none: the count unreadable_message (item_reading.hpp) gives it. A
// value's name takes its label where the item's values have labels, and
// otherwise none: value_words (finding_words.hpp) gives it one.
static_assert([] {
  for (const item_description& item : sheet_items) {
    if (detail_marks(item.message) != (item.which == whole_car ? 0 : 1) ||
        detail_marks(item.value_name) != (item.labels[0].empty() ? 0 : 1)) {
      return false;
    }
  }
  return true;
}());

// The bytes an item fills in the setup file, from its offset on.
constexpr std::size_t item_size(const item_description& item) {
  return item.values * item.width;
}

// Each item fills bytes of its own among the record's fields ahead of the
// checksum, none of them one that every file carries.
static_assert([] {
  std::array<bool, checksum_offset> filled{};
  for (const item_description& item : sheet_items) {
    for (std::size_t at = item.offset; at < item.offset + item_size(item); ++at) {
      if (at >= checksum_offset || filled[at] || is_fixed_byte(at)) {
        return false;
      }
      filled[at] = true;
    }
  }
  return true;
}());

// Where `item` stands in sheet_items.
constexpr std::size_t item_index(const item_description& item) {
  return static_cast<std::size_t>(&item - sheet_items.data());
}

// The items whose values stand on the line of `step`, in the order they are
// read from it: where they begin in sheet_items, and how many there are.
inline constexpr std::array<std::array<std::size_t, 2>, walk_step_count> step_items = [] {
  std::array<std::array<std::size_t, 2>, walk_step_count> spans{};
  for (std::size_t at = sheet_items.size(); at-- > 0;) {
    auto& span = spans[step_index(sheet_items[at].step)];
    span = {at, span[1] + 1};
  }
  return spans;
}();

constexpr std::span<const item_description> items_on(walk_step step) {
  const auto [first, count] = step_items[step_index(step)];
  return std::span(sheet_items).subspan(first, count);
}
