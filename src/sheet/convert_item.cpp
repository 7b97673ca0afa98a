/*
 * Carries one sheet item from its text line into the setup. convert_item has read_item turn the
 * line into values, fails if one could not be read, and otherwise lets store_item put them in the
 * item's fields. store_item can also be called alone with a reading made earlier, and then the
 * caller must have checked that it is readable.
 */
#include <cstdint>

#include "fail/fail.hpp"
#include "sheet/conversions.hpp"
#include "sheet/tables.hpp"

namespace {

// A circuit or stiffness the tables lack leaves the field as it was.
template <class Field>
void store_matched(const value_reading& value, Field& field) {
  if (value.matched) {
    field = static_cast<Field>(value.stored);
  }
}

}  // namespace

void store_item(const item_description& item, const item_reading& reading, car_setup& setup) {
  // Keeps the low eight bits only, with no range check: a stored value of 300 goes in as 44.
  const auto byte = [&reading](std::size_t index) {
    return static_cast<std::uint8_t>(reading.values[index].stored);
  };
  // An axle item's value from its first column in byte 0, from its second
  // in byte 1.
  const axle_pair pair{byte(0), byte(1)};
  // The item's index alone chooses the fields, front and rear having cases of their own. There is
  // no default, so an item without a case would be read and then dropped.
  switch (static_cast<sheet_item>(item_index(item))) {
    case sheet_item::circuit:
      return store_matched(reading.values[0], setup.circuit);
    case sheet_item::wings:
      setup.front_wing = byte(0);
      setup.rear_wing = byte(1);
      return;
    case sheet_item::gears:
      // The setup's gear count bounds the loop, so the reading must hold at least that many
      // values.
      for (std::size_t gear = 0; gear < setup.gears.size(); ++gear) {
        setup.gears[gear] = byte(gear);
      }
      return;
    case sheet_item::brake:
      setup.brake = byte(0);
      return;
    case sheet_item::front_anti_roll:
      return store_matched(reading.values[0], setup.front_anti_roll);
    case sheet_item::rear_anti_roll:
      return store_matched(reading.values[0], setup.rear_anti_roll);
    case sheet_item::front_packers:
      setup.front_packers = pair;
      return;
    case sheet_item::front_fast_bump:
      setup.front_fast_bump = pair;
      return;
    case sheet_item::front_fast_rebound:
      setup.front_fast_rebound = pair;
      return;
    case sheet_item::front_slow_bump:
      setup.front_slow_bump = pair;
      return;
    case sheet_item::front_slow_rebound:
      setup.front_slow_rebound = pair;
      return;
    case sheet_item::front_spring_rate:
      setup.front_spring_rate = pair;
      return;
    case sheet_item::front_ride_height:
      setup.front_ride_height = pair;
      return;
    case sheet_item::rear_packers:
      setup.rear_packers = pair;
      return;
    case sheet_item::rear_fast_bump:
      setup.rear_fast_bump = pair;
      return;
    case sheet_item::rear_fast_rebound:
      setup.rear_fast_rebound = pair;
      return;
    case sheet_item::rear_slow_bump:
      setup.rear_slow_bump = pair;
      return;
    case sheet_item::rear_slow_rebound:
      setup.rear_slow_rebound = pair;
      return;
    case sheet_item::rear_spring_rate:
      setup.rear_spring_rate = pair;
      return;
    case sheet_item::rear_ride_height:
      setup.rear_ride_height = pair;
      return;
  }
}

void convert_item(const item_description& item, std::string_view line, car_setup& setup) {
  const item_reading reading = read_item(line, item);
  // Checked before storing because store_item does not look at `unreadable`; no field changes for
  // a line that fails.
  if (reading.unreadable) {
    fail(item.message, axle_name(item.which));
  }
  store_item(item, reading, setup);
}
