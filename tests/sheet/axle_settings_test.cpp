/*
 * Runs the conversion of each axle item over lines built to order and checks the two bytes it
 * stores or the error it gives. One table describes the items: columns, target fields, message and
 * sample values. The first two tests walk that table for both axles, while the last two take a
 * single item through the edges of its arithmetic. `item_line` builds the input, `describe`
 * supplies the item under test and `expect_conversion` does the comparing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "sheet/items.hpp"
#include "support/conversion_fixtures.hpp"

namespace {

// Shared by all the items; the first value column differs, 25 for some and 24 for others, so it is
// kept in the table.
constexpr std::size_t second_column = 55;

// Each axle item, read from its line and stored as the walk does.
struct axle_item {
  std::string_view name;
  sheet_item front_item, rear_item;
  std::size_t first_column;
  // Pointers to members let one loop aim at a different field of `car_setup` for each row.
  axle_pair car_setup::*front;
  axle_pair car_setup::*rear;
  std::string_view message;
  // Two sheet values and the bytes they become.
  std::string_view first, second;
  // In column order. A value keeps only its low byte: 300 is stored as 44 and -1 as 255.
  axle_pair stored;
  // A value the item's scan cannot hold.
  std::string_view out_of_range;
};

const axle_item items[] = {
    {"packers",
     sheet_item::front_packers,
     sheet_item::rear_packers,
     25,
     &car_setup::front_packers,
     &car_setup::rear_packers,
     "Error: Unable to obtain %s Packer information\n",
     "10",
     "12",
     {10, 12},
     "32768"},
    {"fast bump",
     sheet_item::front_fast_bump,
     sheet_item::rear_fast_bump,
     25,
     &car_setup::front_fast_bump,
     &car_setup::rear_fast_bump,
     "Error: Unable to obtain %s Fast Bump information\n",
     "-1",
     "7",
     {255, 7},
     "-32769"},
    {"fast rebound",
     sheet_item::front_fast_rebound,
     sheet_item::rear_fast_rebound,
     25,
     &car_setup::front_fast_rebound,
     &car_setup::rear_fast_rebound,
     "Error: Unable to obtain %s Fast Rebound information\n",
     "300",
     "4",
     {44, 4},
     "40000"},
    {"slow bump",
     sheet_item::front_slow_bump,
     sheet_item::rear_slow_bump,
     25,
     &car_setup::front_slow_bump,
     &car_setup::rear_slow_bump,
     "Error: Unable to obtain %s Slow Bump information\n",
     "-128",
     "127",
     {128, 127},
     "32768"},
    {"slow rebound",
     sheet_item::front_slow_rebound,
     sheet_item::rear_slow_rebound,
     25,
     &car_setup::front_slow_rebound,
     &car_setup::rear_slow_rebound,
     "Error: Unable to obtain %s Slow Rebound information\n",
     "0",
     "255",
     {0, 255},
     "32768"},
    {"spring rate",
     sheet_item::front_spring_rate,
     sheet_item::rear_spring_rate,
     24,
     &car_setup::front_spring_rate,
     &car_setup::rear_spring_rate,
     "Error: Unable to obtain %s Spring Rate information\n",
     "1209",
     "-15",
     {120, 255},
     "32768"},
    {"ride height",
     sheet_item::front_ride_height,
     sheet_item::rear_ride_height,
     24,
     &car_setup::front_ride_height,
     &car_setup::rear_ride_height,
     "Error: Unable to obtain %s Ride Height information\n",
     "25.5",
     "130",
     {50, 4},
     "1e39"},
};

// The item's line, with a mark just before each value column so that a scan
// from a column too early or too late misreads.
std::string item_line(const axle_item& item, std::string_view first, std::string_view second) {
  return sheet_line({{0, item.name},
                     {item.first_column - 1, "|"},
                     {item.first_column, first},
                     {second_column - 1, "|"},
                     {second_column, second}});
}

std::string message_for(const axle_item& item, std::string_view axle_name) {
  std::string message(item.message);
  // Every message in the table must contain `%s`: without it `find` gives `npos` and `replace`
  // throws.
  return message.replace(message.find("%s"), 2, axle_name);
}

const struct {
  axle which;
  std::string_view name;
} sides[] = {{front_axle, "Front"}, {rear_axle, "Rear"}};

const item_description& on_axle(const axle_item& item, axle which) {
  return describe(which == front_axle ? item.front_item : item.rear_item);
}

TEST(AxleSettings, StoreFirstThenSecondColumnInTheAxleField) {
  for (const auto& item : items) {
    SCOPED_TRACE(item.name);
    for (const auto& side : sides) {
      SCOPED_TRACE(side.name);
      car_setup expected = marked_setup();
      // Starts from a marked setup and changes one field, so the comparison covers the rest of the
      // setup as well as the axle's own pair.
      expected.*(side.which == front_axle ? item.front : item.rear) = item.stored;
      expect_conversion(on_axle(item, side.which), item_line(item, item.first, item.second), "",
                        expected);
    }
  }
}

TEST(AxleSettings, UnreadableValueFailsNamingTheAxle) {
  for (const auto& item : items) {
    SCOPED_TRACE(item.name);
    // Apart from the bad column each line is good, so the failure can come only from that column.
    // With the first value empty, the mark before the second column keeps a scan from running on
    // and taking the second value instead.
    const std::string lines[] = {
        // The line ends before the second column.
        sheet_line({{0, item.name}, {item.first_column, item.first}}),
        item_line(item, item.first, "x"),
        item_line(item, "", item.second),
        item_line(item, item.out_of_range, item.second),
        item_line(item, item.first, item.out_of_range),
        // Two signs are not a number, though the second alone would be one.
        item_line(item, "+-20", item.second),
        item_line(item, item.first, "+-20"),
    };
    for (const auto& line : lines) {
      SCOPED_TRACE(line);
      for (const auto& side : sides) {
        expect_conversion(on_axle(item, side.which), line, message_for(item, side.name),
                          marked_setup());
      }
    }
  }
}

struct rule_case {
  std::string_view first, second;
  axle_pair stored;
  bool fails;
};

// Runs one item on the front axle for each case.
void expect_rule(const axle_item& item, std::span<const rule_case> cases) {
  // The front axle is enough here, because the table tests above already run every item on both
  // axles.
  for (const auto& test : cases) {
    car_setup expected = marked_setup();
    expected.*item.front = test.stored;
    expect_conversion(describe(item.front_item), item_line(item, test.first, test.second),
                      test.fails ? message_for(item, "Front") : "", expected);
  }
}

const axle_item& item_named(std::string_view name) {
  // The name must match a row of `items` exactly, as the result is dereferenced straight away.
  return *std::find_if(std::begin(items), std::end(items),
                       [name](const axle_item& item) { return item.name == name; });
}

TEST(AxleSettings, SpringRateIsTruncatedTens) {
  // Division by ten drops the fraction toward zero, so -15 gives -1, stored as 255. Then the low
  // byte is kept: 2560 gives 256, stored as 0; 32767 gives 3276, stored as 204; and -32768 gives
  // -3276, stored as 52.
  const rule_case cases[] = {
      {"1200", "1209", {120, 120}, false},
      {"2560", "-15", {0, 255}, false},
      {"32767", "-32768", {204, 52}, false},
  };
  expect_rule(item_named("spring rate"), cases);
}

TEST(AxleSettings, RideHeightIsTheDoubledWholeNumber) {
  // The fraction goes before the doubling: 25.9 gives 25, then 50, not 51. The low byte of the
  // result is stored, so 200 gives 400, stored as 144, and -1 gives -2, stored as 254. The two
  // failing rows hold values that a float can carry but a signed 64-bit integer cannot.
  const rule_case cases[] = {
      {"25", "25.9", {50, 50}, false},
      {"200", "127.9", {144, 254}, false},
      {"128", "-1", {0, 254}, false},
      {"-0.5", "0.99", {0, 0}, false},
      // The largest float below 2^63, and -2^63: both truncate into 64 bits.
      {"9223371487098961920", "-9223372036854775808", {0, 0}, false},
      {"9223372036854775808", "10", {}, true},
      {"10", "-1e20", {}, true},
  };
  expect_rule(item_named("ride height"), cases);
}

}  // namespace
