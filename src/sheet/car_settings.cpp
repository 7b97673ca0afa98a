#include <array>
#include <cstdint>
#include <span>

#include "fail.hpp"
#include "sheet/column_scan.hpp"
#include "sheet/conversions.hpp"
#include "sheet/items.hpp"
#include "sheet/value_rules.hpp"

namespace {

// The item's values, by its one pattern from its column, or a failure with
// its message.
template <class Value, std::size_t count>
std::array<Value, count> scan_item(std::string_view line, const item_description& item) {
  std::array<Value, count> values{};
  if (scan_column(line, item.columns[0], item.pattern, values) != static_cast<int>(count)) {
    fail(item.message);
  }
  return values;
}

// A stiffness the table does not offer leaves the field as it was.
void read_anti_roll(std::string_view line, const item_description& item, std::uint16_t& field) {
  const auto [stiffness] = scan_item<std::int16_t, 1>(line, item);
  if (const auto index = anti_roll_index(stiffness, item.rule)) {
    field = *index;
  }
}

}  // namespace

void read_circuit(std::string_view line, car_setup& setup) {
  // A line that names no circuit leaves the field as it was.
  if (const auto index = circuit_index(line)) {
    setup.circuit = *index;
  }
}

void read_wings(std::string_view line, car_setup& setup) {
  const auto [front, rear] = scan_item<std::int16_t, 2>(line, describe(sheet_item::wings));
  setup.front_wing = low_byte_of(front);
  setup.rear_wing = low_byte_of(rear);
}

void read_gears(std::string_view line, car_setup& setup) {
  const auto gears = scan_item<std::int16_t, 6>(line, describe(sheet_item::gears));
  for (std::size_t gear = 0; gear < gears.size(); ++gear) {
    setup.gears[gear] = low_byte_of(gears[gear]);
  }
}

void read_brake(std::string_view line, car_setup& setup) {
  const item_description& item = describe(sheet_item::brake);
  const auto [brake] = scan_item<float, 1>(line, item);
  const auto stored = brake_byte(brake);
  if (!stored) {
    fail(item.message);
  }
  setup.brake = *stored;
}

void read_front_anti_roll(std::string_view line, car_setup& setup) {
  read_anti_roll(line, describe(sheet_item::front_anti_roll), setup.front_anti_roll);
}

void read_rear_anti_roll(std::string_view line, car_setup& setup) {
  read_anti_roll(line, describe(sheet_item::rear_anti_roll), setup.rear_anti_roll);
}
