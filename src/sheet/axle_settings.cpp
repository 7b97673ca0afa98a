#include <cstdint>

#include "fail.hpp"
#include "sheet/conversions.hpp"
#include "sheet/item_reading.hpp"
#include "sheet/items.hpp"
#include "sheet/tables.hpp"

namespace {

// Stores the axle item's two values, from its first column and from its
// second, in byte 0 and byte 1 of the axle's field (any axle but the front
// one is the rear one), or fails with its message naming the axle. The
// second column is scanned only when the first gave its value.
void read_pair(std::string_view line, sheet_item front_item, axle which, axle_pair& front,
               axle_pair& rear) {
  const item_description& item = describe(front_item, which);
  const item_reading reading = read_item(line, item);
  if (reading.unreadable) {
    fail(item.message, axle_names[item.which]);
  }
  (which == front_axle ? front : rear) = {static_cast<std::uint8_t>(reading.values[0].stored),
                                          static_cast<std::uint8_t>(reading.values[1].stored)};
}

}  // namespace

void read_packers(std::string_view line, car_setup& setup, axle which) {
  read_pair(line, sheet_item::front_packers, which, setup.front_packers, setup.rear_packers);
}

void read_fast_bump(std::string_view line, car_setup& setup, axle which) {
  read_pair(line, sheet_item::front_fast_bump, which, setup.front_fast_bump, setup.rear_fast_bump);
}

void read_fast_rebound(std::string_view line, car_setup& setup, axle which) {
  read_pair(line, sheet_item::front_fast_rebound, which, setup.front_fast_rebound,
            setup.rear_fast_rebound);
}

void read_slow_bump(std::string_view line, car_setup& setup, axle which) {
  read_pair(line, sheet_item::front_slow_bump, which, setup.front_slow_bump, setup.rear_slow_bump);
}

void read_slow_rebound(std::string_view line, car_setup& setup, axle which) {
  read_pair(line, sheet_item::front_slow_rebound, which, setup.front_slow_rebound,
            setup.rear_slow_rebound);
}

void read_spring_rate(std::string_view line, car_setup& setup, axle which) {
  read_pair(line, sheet_item::front_spring_rate, which, setup.front_spring_rate,
            setup.rear_spring_rate);
}

void read_ride_height(std::string_view line, car_setup& setup, axle which) {
  read_pair(line, sheet_item::front_ride_height, which, setup.front_ride_height,
            setup.rear_ride_height);
}
