#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

#include "fail.hpp"
#include "sheet/column_scan.hpp"
#include "sheet/conversions.hpp"
#include "sheet/tables.hpp"

namespace {

// Every axle item has its second value here; only the first column varies.
constexpr std::size_t second_column = 55;

// Any axle but the front one is the rear one, for the field and the message.
std::string_view axle_name(axle which) {
  return axle_names[which == front_axle ? front_axle : rear_axle];
}

axle_pair& axle_field(axle which, axle_pair& front, axle_pair& rear) {
  return which == front_axle ? front : rear;
}

// The item's two values, from `first_column` and from the second column, or a
// failure with `message` naming the axle. The second column is scanned only
// when the first gave its value.
template <class Value>
std::array<Value, 2> scan_pair(std::string_view line, std::size_t first_column,
                               std::string_view message, axle which) {
  constexpr std::string_view pattern = std::is_same_v<Value, float> ? "%f" : "%d";
  std::array<Value, 2> values{};
  if (scan_column(line, first_column, pattern, std::span(values).first(1)) != 1 ||
      scan_column(line, second_column, pattern, std::span(values).last(1)) != 1) {
    fail(message, axle_name(which));
  }
  return values;
}

axle_pair low_bytes(std::array<std::int16_t, 2> values) {
  return {static_cast<std::uint8_t>(values[0]), static_cast<std::uint8_t>(values[1])};
}

// The items stored as they stand: two integers from column 25 and column 55,
// kept by their low bytes in the axle's field.
void read_plain_item(std::string_view line, std::string_view message, axle which, axle_pair& front,
                     axle_pair& rear) {
  axle_field(which, front, rear) = low_bytes(scan_pair<std::int16_t>(line, 25, message, which));
}

}  // namespace

void read_packers(std::string_view line, car_setup& setup, axle which) {
  read_plain_item(line, "Error: Unable to obtain %s Packer information\n", which,
                  setup.front_packers, setup.rear_packers);
}

void read_fast_bump(std::string_view line, car_setup& setup, axle which) {
  read_plain_item(line, "Error: Unable to obtain %s Fast Bump information\n", which,
                  setup.front_fast_bump, setup.rear_fast_bump);
}

void read_fast_rebound(std::string_view line, car_setup& setup, axle which) {
  read_plain_item(line, "Error: Unable to obtain %s Fast Rebound information\n", which,
                  setup.front_fast_rebound, setup.rear_fast_rebound);
}

void read_slow_bump(std::string_view line, car_setup& setup, axle which) {
  read_plain_item(line, "Error: Unable to obtain %s Slow Bump information\n", which,
                  setup.front_slow_bump, setup.rear_slow_bump);
}

void read_slow_rebound(std::string_view line, car_setup& setup, axle which) {
  read_plain_item(line, "Error: Unable to obtain %s Slow Rebound information\n", which,
                  setup.front_slow_rebound, setup.rear_slow_rebound);
}

void read_spring_rate(std::string_view line, car_setup& setup, axle which) {
  const auto rates = scan_pair<std::int16_t>(
      line, 24, "Error: Unable to obtain %s Spring Rate information\n", which);
  // Tens of the sheet's unit, the remainder dropped: -15 gives -1, stored 255.
  axle_field(which, setup.front_spring_rate, setup.rear_spring_rate) = low_bytes(
      {static_cast<std::int16_t>(rates[0] / 10), static_cast<std::int16_t>(rates[1] / 10)});
}

void read_ride_height(std::string_view line, car_setup& setup, axle which) {
  constexpr std::string_view message = "Error: Unable to obtain %s Ride Height information\n";
  const auto heights = scan_pair<float>(line, 24, message, which);
  axle_pair stored{};
  for (std::size_t column = 0; column < heights.size(); ++column) {
    const float height = heights[column];
    // Beyond 64 bits the truncation would be undefined.
    if (!(height >= -0x1p63f && height < 0x1p63f)) {
      fail(message, axle_name(which));
    }
    // The sheet's fraction is dropped before the doubling: 25.5 gives 50.
    const auto whole = static_cast<std::uint8_t>(static_cast<std::int64_t>(height));
    stored[column] = static_cast<std::uint8_t>(static_cast<int>(whole / 0.5));
  }
  axle_field(which, setup.front_ride_height, setup.rear_ride_height) = stored;
}
