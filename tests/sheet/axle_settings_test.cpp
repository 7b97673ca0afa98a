/*
 * Checks the readers that take two values from fixed columns of a sheet line and store them as a
 * pair of bytes for one axle. A table describes each item by its reader, columns, target fields
 * and sample values, and the tests build lines from it. Each result is compared as a whole record
 * against a copy that began the same, so a write to a wrong field is caught too. Failures must
 * name the axle and leave the record as it was. Two further tests pin down the arithmetic for
 * spring rate and ride height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "sheet/conversions.hpp"
#include "support/conversion_fixtures.hpp"
#include "support/failure_message.hpp"

namespace {

// The second value starts here for each item, while the first starts at 24 or 25 depending on the
// item.
constexpr std::size_t second_column = 55;

// Pointers to members let one test body check whichever field the reader should fill. The %s in
// message stands for the axle's name.
struct axle_item {
  std::string_view name;
  void (*read)(std::string_view, car_setup&, axle);
  std::size_t first_column;
  axle_pair car_setup::*front;
  axle_pair car_setup::*rear;
  std::string_view message;
  // Two sheet values and the bytes they become.
  std::string_view first, second;
  axle_pair stored;
  // A value the item's scan cannot hold.
  std::string_view out_of_range;
};

// Values are cut to their low eight bits when stored: -1 becomes 255 and 300 becomes 300 - 256 =
// 44. Spring rate is divided by ten first, so 1209 gives 120. Ride height loses its fraction and
// is then doubled, so 25.5 gives 50 and 130 gives 260 - 256 = 4. For the whole-number items the
// unreadable value lies outside a signed 16-bit range; 1e39 is too large for a float.
const axle_item items[] = {
    {"packers",
     read_packers,
     25,
     &car_setup::front_packers,
     &car_setup::rear_packers,
     "Error: Unable to obtain %s Packer information\n",
     "10",
     "12",
     {10, 12},
     "32768"},
    {"fast bump",
     read_fast_bump,
     25,
     &car_setup::front_fast_bump,
     &car_setup::rear_fast_bump,
     "Error: Unable to obtain %s Fast Bump information\n",
     "-1",
     "7",
     {255, 7},
     "-32769"},
    {"fast rebound",
     read_fast_rebound,
     25,
     &car_setup::front_fast_rebound,
     &car_setup::rear_fast_rebound,
     "Error: Unable to obtain %s Fast Rebound information\n",
     "300",
     "4",
     {44, 4},
     "40000"},
    {"slow bump",
     read_slow_bump,
     25,
     &car_setup::front_slow_bump,
     &car_setup::rear_slow_bump,
     "Error: Unable to obtain %s Slow Bump information\n",
     "-128",
     "127",
     {128, 127},
     "32768"},
    {"slow rebound",
     read_slow_rebound,
     25,
     &car_setup::front_slow_rebound,
     &car_setup::rear_slow_rebound,
     "Error: Unable to obtain %s Slow Rebound information\n",
     "0",
     "255",
     {0, 255},
     "32768"},
    {"spring rate",
     read_spring_rate,
     24,
     &car_setup::front_spring_rate,
     &car_setup::rear_spring_rate,
     "Error: Unable to obtain %s Spring Rate information\n",
     "1209",
     "-15",
     {120, 255},
     "32768"},
    {"ride height",
     read_ride_height,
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
  // Each message in the table must contain %s, because replace throws when find comes back with no
  // position.
  return message.replace(message.find("%s"), 2, axle_name);
}

TEST(AxleSettings, StoreFirstThenSecondColumnInTheAxleField) {
  for (const auto& item : items) {
    SCOPED_TRACE(item.name);
    // The value 3 is neither named axle. It shows that anything other than front_axle is stored in
    // the rear field.
    for (const axle which : {front_axle, rear_axle, static_cast<axle>(3)}) {
      SCOPED_TRACE(which);
      car_setup setup = marked_setup();
      car_setup expected = marked_setup();
      expected.*(which == front_axle ? item.front : item.rear) = item.stored;

      // An empty text means that the reader did not fail.
      EXPECT_EQ(failure_message(
                    [&] { item.read(item_line(item, item.first, item.second), setup, which); }),
                "");
      EXPECT_EQ(bytes_of(setup), bytes_of(expected));
    }
  }
}

// Only the two named axles are used for the failure messages.
const struct {
  axle which;
  std::string_view name;
} sides[] = {{front_axle, "Front"}, {rear_axle, "Rear"}};

TEST(AxleSettings, UnreadableValueFailsNamingTheAxleAndStoresNothing) {
  for (const auto& item : items) {
    SCOPED_TRACE(item.name);
    // In several of these lines the first value is good and only the second is bad. A reader that
    // stored the first before checking the second would change the record and fail the comparison
    // below.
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
        // A fresh record for each run keeps one reader's result from hiding another's.
        car_setup setup = marked_setup();
        EXPECT_EQ(failure_message([&] { item.read(line, setup, side.which); }),
                  message_for(item, side.name));
        EXPECT_EQ(bytes_of(setup), bytes_of(marked_setup()));
      }
    }
  }
}

// When fails is true, stored is ignored and the record must come out unchanged.
struct rule_case {
  std::string_view first, second;
  axle_pair stored;
  bool fails;
};

// Runs one item on the front axle for each case.
void expect_rule(const axle_item& item, std::span<const rule_case> cases) {
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.first) + " / " + std::string(test.second));
    car_setup setup = marked_setup();
    car_setup expected = marked_setup();
    if (!test.fails) {
      // The dot binds tighter than the member-pointer operator, so this picks the field that
      // item.front points to within expected.
      expected.*item.front = test.stored;
    }
    EXPECT_EQ(failure_message(
                  [&] { item.read(item_line(item, test.first, test.second), setup, front_axle); }),
              test.fails ? message_for(item, "Front") : "");
    EXPECT_EQ(bytes_of(setup), bytes_of(expected));
  }
}

const axle_item& item_named(std::string_view name) {
  // The name must be one in the table, as the search result is used without checking for the end.
  return *std::find_if(std::begin(items), std::end(items),
                       [name](const axle_item& item) { return item.name == name; });
}

// Division by ten drops the remainder towards zero, and then the low byte is kept. 2560 gives 256,
// stored as 0; -15 gives -1, stored as 255; 32767 gives 3276, stored as 204; -32768 gives -3276,
// stored as 52.
TEST(AxleSettings, SpringRateIsTruncatedTens) {
  const rule_case cases[] = {
      {"1200", "1209", {120, 120}, false},
      {"2560", "-15", {0, 255}, false},
      {"32767", "-32768", {204, 52}, false},
  };
  expect_rule(item_named("spring rate"), cases);
}

// The fraction is dropped before doubling: 25.9 gives 50, where doubling first would give 51. Only
// the low byte is kept, so 200 gives 400 - 256 = 144 and -1 gives -2, stored as 254. Values that
// do not fit 64 bits once truncated fail in either column, starting at 2^63 itself.
TEST(AxleSettings, RideHeightIsTheDoubledWholeNumber) {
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
