#include "held_items.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "sheet/column_scan.hpp"
#include "sheet/conversions.hpp"
#include "sheet/tables.hpp"
#include "reader/sheet_source.hpp"

namespace {

// The walk's step numbers, as walk_trace counts them.
constexpr std::size_t circuit_step = 0;
constexpr std::size_t wings_step = 1;
constexpr std::size_t front_packers_step = 2;
constexpr std::size_t rear_packers_step = 9;
constexpr std::size_t rear_anti_roll_step = 16;

// The columns and patterns the conversions read, repeated here on purpose:
// the page reads each line again by itself to check what the file holds.
// tests/web/held_items_test.cpp holds the two readings together.
constexpr std::size_t wings_column = 6;
constexpr std::size_t gears_column = 23;
constexpr std::size_t brake_column = 55;
constexpr std::size_t front_anti_roll_column = 40;
constexpr std::size_t rear_anti_roll_column = 41;
constexpr std::size_t axle_first_column = 25;
// Spring rates and ride heights start a column earlier.
constexpr std::size_t wide_axle_first_column = 24;
constexpr std::size_t second_column = 55;

// 50 and `eighths` eighths, in as few decimals as it needs.
std::string brake_text(int eighths) {
  std::string text = std::to_string(50 + eighths / 8);
  if (const int fraction = eighths % 8; fraction != 0) {
    std::string thousandths = std::to_string(fraction * 125);
    thousandths.insert(0, 3 - thousandths.size(), '0');
    thousandths.erase(thousandths.find_last_not_of('0') + 1);
    text += "." + thousandths;
  }
  return text;
}

std::int16_t scan_integer(std::string_view line, std::size_t column) {
  std::int16_t value{};
  scan_column(line, column, "%d", std::span(&value, 1));
  return value;
}

float scan_real(std::string_view line, std::size_t column) {
  float value{};
  scan_column(line, column, "%f", std::span(&value, 1));
  return value;
}

// A value the file holds in a byte. `wanted` is what the sheet's value comes
// to in the file's unit, `unit` (none: the sheet's own), before the low byte
// is kept: the file holds the value as written when that is the byte.
held_value byte_value(std::string label, std::string written, double wanted, int stored,
                      std::string means, std::string_view unit = {}) {
  held_value value{std::move(label),   stored,           std::move(means),
                   std::move(written), wanted == stored, {}};
  if (!value.as_written) {
    // Past 10^15 the amount is no help to anyone, and past 2^63 it would not
    // convert to an integer.
    const bool say_amount = !unit.empty() && std::fabs(wanted) < 1e15;
    value.why = value.written +
                (say_amount ? " comes to " + std::to_string(static_cast<long long>(wanted)) + " " +
                                  std::string(unit) + ","
                            : " is") +
                " outside a byte's 0 to 255: the file keeps the low byte, " +
                std::to_string(stored);
  }
  return value;
}

// A value the file holds as the number itself.
held_value plain_value(std::string label, long long written, int stored) {
  return byte_value(std::move(label), std::to_string(written), static_cast<double>(written), stored,
                    std::to_string(stored));
}

held_item circuit_item(std::string_view line, const car_setup& setup) {
  std::string found;
  for (const std::string_view name : circuit_names) {
    if (line.find(name) != std::string_view::npos) {
      found = name;
    }
  }
  const std::string means(circuit_names.at(setup.circuit));
  held_value value{"", setup.circuit, means, found, !found.empty(), {}};
  if (!value.as_written) {
    value.why = "no circuit of the list is on this line: the file holds the first, " + means;
  }
  return {"Circuit", circuit_step, {value}};
}

std::vector<held_item> wings_line_items(std::string_view line, const car_setup& setup) {
  std::array<std::int16_t, 2> wings{};
  scan_column(line, wings_column, "%02dF/%02dR", wings);
  held_item wing_item{"Wings",
                      wings_step,
                      {plain_value("front", wings[0], setup.front_wing),
                       plain_value("rear", wings[1], setup.rear_wing)}};

  std::array<std::int16_t, 6> gears{};
  scan_column(line, gears_column, "%d,%d,%d,%d,%d,%d", gears);
  held_item gear_item{"Gears", wings_step, {}};
  for (std::size_t gear = 0; gear < gears.size(); ++gear) {
    gear_item.values.push_back(
        plain_value(std::to_string(gear + 1), gears[gear], setup.gears[gear]));
  }

  // The file holds eighths above 50; a brake at or below 50 is held as 50.
  // A real is shown in the sheet's own characters, not printed back from
  // the float.
  const float brake = scan_real(line, brake_column);
  const double steps = brake <= 50.0 ? 0.0 : std::trunc((brake - 50.0) / 0.125);
  held_item brake_item{"Brake",
                       wings_step,
                       {byte_value("", std::string(real_text_at(line, brake_column)), steps,
                                   setup.brake, brake_text(setup.brake), "eighths above 50")}};
  return {wing_item, gear_item, brake_item};
}

held_item anti_roll_item(std::string name, std::size_t step, std::int16_t stiffness,
                         const std::array<std::int16_t, 11>& table, std::uint16_t stored) {
  bool listed = false;
  for (const std::int16_t entry : table) {
    listed = listed || entry == stiffness;
  }
  const std::string means = std::to_string(table.at(stored));
  held_value value{"", stored, means, std::to_string(stiffness), listed, {}};
  if (!value.as_written) {
    value.why =
        value.written + " is not a stiffness of the table: the file holds the first, " + means;
  }
  return {std::move(name), step, {value}};
}

// An axle's seven items, from its packers line and the six lines after it.
void add_axle_items(std::vector<held_item>& items, std::string_view sheet,
                    const sheet_conversion& conversion, axle which) {
  const car_setup& setup = conversion.setup;
  const bool front = which == front_axle;
  const std::string axle_word(axle_names[which]);
  const std::size_t first_step = front ? front_packers_step : rear_packers_step;
  const auto line = [&](std::size_t item) {
    return line_at(sheet, conversion.trace.line_offset[first_step + item]);
  };

  struct plain_item {
    std::string_view name;
    const axle_pair& front_field;
    const axle_pair& rear_field;
  };
  const plain_item plain_items[] = {
      {"Packers", setup.front_packers, setup.rear_packers},
      {"Fast Bump", setup.front_fast_bump, setup.rear_fast_bump},
      {"Fast Rebound", setup.front_fast_rebound, setup.rear_fast_rebound},
      {"Slow Bump", setup.front_slow_bump, setup.rear_slow_bump},
      {"Slow Rebound", setup.front_slow_rebound, setup.rear_slow_rebound},
  };
  std::size_t item = 0;
  for (const plain_item& plain : plain_items) {
    const axle_pair& stored = front ? plain.front_field : plain.rear_field;
    held_item held{axle_word + " " + std::string(plain.name), first_step + item, {}};
    held.values.push_back(plain_value("", scan_integer(line(item), axle_first_column), stored[0]));
    held.values.push_back(plain_value("", scan_integer(line(item), second_column), stored[1]));
    items.push_back(std::move(held));
    ++item;
  }

  // Held in tens, the remainder dropped.
  const axle_pair& rates = front ? setup.front_spring_rate : setup.rear_spring_rate;
  held_item spring{axle_word + " Spring Rate", first_step + item, {}};
  for (const std::size_t column : {wide_axle_first_column, second_column}) {
    const int written = scan_integer(line(item), column);
    const int stored = rates[spring.values.size()];
    spring.values.push_back(byte_value("", std::to_string(written), written / 10, stored,
                                       std::to_string(stored * 10), "tens"));
  }
  items.push_back(std::move(spring));
  ++item;

  // Held in half millimetres of the whole millimetres written.
  const axle_pair& heights = front ? setup.front_ride_height : setup.rear_ride_height;
  held_item ride{axle_word + " Ride Height", first_step + item, {}};
  for (const std::size_t column : {wide_axle_first_column, second_column}) {
    const float written = scan_real(line(item), column);
    const int stored = heights[ride.values.size()];
    ride.values.push_back(byte_value("", std::string(real_text_at(line(item), column)),
                                     2 * std::trunc(written), stored, std::to_string(stored / 2),
                                     "half millimetres"));
  }
  items.push_back(std::move(ride));
}

}  // namespace

std::string_view line_at(std::string_view sheet, std::uint64_t offset) {
  if (offset >= sheet.size()) {
    return {};
  }
  const std::string_view rest = sheet.substr(static_cast<std::size_t>(offset));
  sheet_source source = memory_source(rest);
  std::string line;
  read_line(source, line);
  return rest.substr(0, line.size());
}

std::vector<held_item> held_items(std::string_view sheet, const sheet_conversion& conversion) {
  const car_setup& setup = conversion.setup;
  const auto line = [&](std::size_t step) {
    return line_at(sheet, conversion.trace.line_offset[step]);
  };
  std::vector<held_item> items;
  items.push_back(circuit_item(line(circuit_step), setup));
  for (held_item& item : wings_line_items(line(wings_step), setup)) {
    items.push_back(std::move(item));
  }
  items.push_back(anti_roll_item("Front Anti-Roll", front_packers_step,
                                 scan_integer(line(front_packers_step), front_anti_roll_column),
                                 front_anti_roll_table, setup.front_anti_roll));
  add_axle_items(items, sheet, conversion, front_axle);
  add_axle_items(items, sheet, conversion, rear_axle);
  items.push_back(anti_roll_item("Rear Anti-Roll", rear_anti_roll_step,
                                 scan_integer(line(rear_anti_roll_step), rear_anti_roll_column),
                                 rear_anti_roll_table, setup.rear_anti_roll));
  return items;
}
