#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

#include "fail.hpp"
#include "sheet/column_scan.hpp"
#include "sheet/conversions.hpp"
#include "sheet/items.hpp"
#include "sheet/tables.hpp"
#include "sheet/value_rules.hpp"

namespace {

[[noreturn]] void fail_item(const item_description& item) {
  fail(item.message, axle_names[item.which]);
}

// The item's two values, one scan at each of its columns, or a failure with
// its message naming the axle. The second column is scanned only when the
// first gave its value.
template <class Value>
std::array<Value, 2> scan_pair(std::string_view line, const item_description& item) {
  std::array<Value, 2> values{};
  if (scan_column(line, item.columns[0], item.pattern, std::span(values).first(1)) != 1 ||
      scan_column(line, item.columns[1], item.pattern, std::span(values).last(1)) != 1) {
    fail_item(item);
  }
  return values;
}

// Any axle but the front one is the rear one, for the field and the message.
axle_pair& axle_field(axle which, axle_pair& front, axle_pair& rear) {
  return which == front_axle ? front : rear;
}

// The items stored as they stand, kept by their low bytes.
void read_plain_item(std::string_view line, sheet_item front_item, axle which, axle_pair& front,
                     axle_pair& rear) {
  const auto values = scan_pair<std::int16_t>(line, describe(front_item, which));
  axle_field(which, front, rear) = {low_byte_of(values[0]), low_byte_of(values[1])};
}

}  // namespace

void read_packers(std::string_view line, car_setup& setup, axle which) {
  read_plain_item(line, sheet_item::front_packers, which, setup.front_packers, setup.rear_packers);
}

void read_fast_bump(std::string_view line, car_setup& setup, axle which) {
  read_plain_item(line, sheet_item::front_fast_bump, which, setup.front_fast_bump,
                  setup.rear_fast_bump);
}

void read_fast_rebound(std::string_view line, car_setup& setup, axle which) {
  read_plain_item(line, sheet_item::front_fast_rebound, which, setup.front_fast_rebound,
                  setup.rear_fast_rebound);
}

void read_slow_bump(std::string_view line, car_setup& setup, axle which) {
  read_plain_item(line, sheet_item::front_slow_bump, which, setup.front_slow_bump,
                  setup.rear_slow_bump);
}

void read_slow_rebound(std::string_view line, car_setup& setup, axle which) {
  read_plain_item(line, sheet_item::front_slow_rebound, which, setup.front_slow_rebound,
                  setup.rear_slow_rebound);
}

void read_spring_rate(std::string_view line, car_setup& setup, axle which) {
  const auto rates = scan_pair<std::int16_t>(line, describe(sheet_item::front_spring_rate, which));
  axle_field(which, setup.front_spring_rate, setup.rear_spring_rate) = {spring_rate_byte(rates[0]),
                                                                        spring_rate_byte(rates[1])};
}

void read_ride_height(std::string_view line, car_setup& setup, axle which) {
  const item_description& item = describe(sheet_item::front_ride_height, which);
  const auto heights = scan_pair<float>(line, item);
  const auto first = ride_height_byte(heights[0]);
  const auto second = ride_height_byte(heights[1]);
  if (!first || !second) {
    fail_item(item);
  }
  axle_field(which, setup.front_ride_height, setup.rear_ride_height) = {*first, *second};
}
