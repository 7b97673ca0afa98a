#include <array>
#include <cstdint>
#include <span>

#include "fail.hpp"
#include "sheet/column_scan.hpp"
#include "sheet/conversions.hpp"
#include "sheet/tables.hpp"

namespace {

// Stores the index of the table entry equal to `value`; a stiffness the table
// does not offer leaves the field as it was.
void store_anti_roll_index(std::int16_t value, const std::array<std::int16_t, 11>& table,
                           std::uint16_t& field) {
  for (std::size_t index = 0; index < table.size(); ++index) {
    if (table[index] == value) {
      field = static_cast<std::uint16_t>(index);
    }
  }
}

}  // namespace

void read_circuit(std::string_view line, car_setup& setup) {
  // No early exit: when the line names several circuits, the last in the
  // table wins.
  for (std::size_t index = 0; index < circuit_names.size(); ++index) {
    if (line.find(circuit_names[index]) != std::string_view::npos) {
      setup.circuit = static_cast<std::uint8_t>(index);
    }
  }
}

void read_wings(std::string_view line, car_setup& setup) {
  std::array<std::int16_t, 2> wings{};
  if (scan_column(line, 6, "%02dF/%02dR", wings) != 2) {
    fail("Error: Unable to obtain Wing information\n");
  }
  setup.front_wing = static_cast<std::uint8_t>(wings[0]);
  setup.rear_wing = static_cast<std::uint8_t>(wings[1]);
}

void read_gears(std::string_view line, car_setup& setup) {
  std::array<std::int16_t, 6> gears{};
  if (scan_column(line, 23, "%d,%d,%d,%d,%d,%d", gears) != 6) {
    fail("Error: Unable to obtain gear information\n");
  }
  for (std::size_t gear = 0; gear < gears.size(); ++gear) {
    setup.gears[gear] = static_cast<std::uint8_t>(gears[gear]);
  }
}

void read_brake(std::string_view line, car_setup& setup) {
  constexpr std::string_view message = "Error: Unable to obtain Brake information\n";
  float brake{};
  if (scan_column(line, 55, "%f", std::span(&brake, 1)) != 1) {
    fail(message);
  }
  if (brake <= 50.0) {
    setup.brake = 0;
    return;
  }
  // Steps of 0.125 above 50, worked out in double on the single-precision
  // value, so a sheet value that single precision rounds onto a step counts
  // that step.
  const double steps = (brake - 50.0) / 0.125;
  // Beyond 64 bits the truncation would be undefined.
  if (!(steps < 0x1p63)) {
    fail(message);
  }
  setup.brake = static_cast<std::uint8_t>(static_cast<std::int64_t>(steps));
}

void read_front_anti_roll(std::string_view line, car_setup& setup) {
  std::int16_t stiffness{};
  if (scan_column(line, 40, "%d", std::span(&stiffness, 1)) != 1) {
    fail("Error: Unable to obtain Front Anti-Roll information\n");
  }
  store_anti_roll_index(stiffness, front_anti_roll_table, setup.front_anti_roll);
}

void read_rear_anti_roll(std::string_view line, car_setup& setup) {
  std::int16_t stiffness{};
  if (scan_column(line, 41, "%d", std::span(&stiffness, 1)) != 1) {
    fail("Error: Unable to obtain Rear Anti-Roll information\n");
  }
  store_anti_roll_index(stiffness, rear_anti_roll_table, setup.rear_anti_roll);
}
