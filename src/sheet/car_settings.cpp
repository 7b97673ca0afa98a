#include <cstdint>

#include "fail.hpp"
#include "sheet/conversions.hpp"
#include "sheet/item_reading.hpp"
#include "sheet/items.hpp"

namespace {

// The item's values as its rule stores them, or a failure with its message.
item_reading read_or_fail(std::string_view line, sheet_item item) {
  const item_description& described = describe(item);
  item_reading reading = read_item(line, described);
  if (reading.unreadable) {
    fail(described.message);
  }
  return reading;
}

// A circuit or stiffness the tables lack leaves the field as it was.
template <class Field>
void store_matched(const value_reading& value, Field& field) {
  if (value.matched) {
    field = static_cast<Field>(value.stored);
  }
}

}  // namespace

void read_circuit(std::string_view line, car_setup& setup) {
  store_matched(read_or_fail(line, sheet_item::circuit).values[0], setup.circuit);
}

void read_wings(std::string_view line, car_setup& setup) {
  const item_reading wings = read_or_fail(line, sheet_item::wings);
  setup.front_wing = static_cast<std::uint8_t>(wings.values[0].stored);
  setup.rear_wing = static_cast<std::uint8_t>(wings.values[1].stored);
}

void read_gears(std::string_view line, car_setup& setup) {
  const item_reading gears = read_or_fail(line, sheet_item::gears);
  for (std::size_t gear = 0; gear < setup.gears.size(); ++gear) {
    setup.gears[gear] = static_cast<std::uint8_t>(gears.values[gear].stored);
  }
}

void read_brake(std::string_view line, car_setup& setup) {
  setup.brake = static_cast<std::uint8_t>(read_or_fail(line, sheet_item::brake).values[0].stored);
}

void read_front_anti_roll(std::string_view line, car_setup& setup) {
  store_matched(read_or_fail(line, sheet_item::front_anti_roll).values[0], setup.front_anti_roll);
}

void read_rear_anti_roll(std::string_view line, car_setup& setup) {
  store_matched(read_or_fail(line, sheet_item::rear_anti_roll).values[0], setup.rear_anti_roll);
}
