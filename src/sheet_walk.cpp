#include "sheet_walk.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "sheet/conversions.hpp"

namespace {

// The line of the step: found by its label, or the one after the last.
void begin_step(sheet_source& sheet, std::string& line, walk_trace& trace, walk_step step) {
  trace.last_begun = step;
  const std::size_t at = step_index(step);
  if (const std::string_view label = step_label(step); label.empty()) {
    read_line(sheet, line);
  } else {
    find_field(sheet, line, label);
  }
  trace.line_offset[at] = sheet.line_offset;
  trace.line_number[at] = sheet.line_number;
  // A line holds at most max_line_length characters.
  std::copy(line.begin(), line.end(), trace.line_text[at].begin());
  trace.line_size[at] = static_cast<std::uint8_t>(line.size());
}

}  // namespace

// When the sheet has ended, a read leaves the last line in place and the
// next item is scanned from it again.
void walk_sheet(sheet_source& sheet, car_setup& setup, walk_trace& trace) {
  std::string line;
  begin_step(sheet, line, trace, walk_step::circuit_line);
  read_circuit(line, setup);

  begin_step(sheet, line, trace, walk_step::wings_line);
  read_wings(line, setup);
  read_gears(line, setup);
  read_brake(line, setup);

  // The front anti-roll setting stands on the front packers line; the rear
  // one on the line after the rear block.
  begin_step(sheet, line, trace, walk_step::front_packers_line);
  read_front_anti_roll(line, setup);
  read_packers(line, setup, front_axle);
  begin_step(sheet, line, trace, walk_step::front_fast_bump_line);
  read_fast_bump(line, setup, front_axle);
  begin_step(sheet, line, trace, walk_step::front_fast_rebound_line);
  read_fast_rebound(line, setup, front_axle);
  begin_step(sheet, line, trace, walk_step::front_slow_bump_line);
  read_slow_bump(line, setup, front_axle);
  begin_step(sheet, line, trace, walk_step::front_slow_rebound_line);
  read_slow_rebound(line, setup, front_axle);
  begin_step(sheet, line, trace, walk_step::front_spring_rate_line);
  read_spring_rate(line, setup, front_axle);
  begin_step(sheet, line, trace, walk_step::front_ride_height_line);
  read_ride_height(line, setup, front_axle);

  begin_step(sheet, line, trace, walk_step::rear_packers_line);
  read_packers(line, setup, rear_axle);
  begin_step(sheet, line, trace, walk_step::rear_fast_bump_line);
  read_fast_bump(line, setup, rear_axle);
  begin_step(sheet, line, trace, walk_step::rear_fast_rebound_line);
  read_fast_rebound(line, setup, rear_axle);
  begin_step(sheet, line, trace, walk_step::rear_slow_bump_line);
  read_slow_bump(line, setup, rear_axle);
  begin_step(sheet, line, trace, walk_step::rear_slow_rebound_line);
  read_slow_rebound(line, setup, rear_axle);
  begin_step(sheet, line, trace, walk_step::rear_spring_rate_line);
  read_spring_rate(line, setup, rear_axle);
  begin_step(sheet, line, trace, walk_step::rear_ride_height_line);
  read_ride_height(line, setup, rear_axle);

  begin_step(sheet, line, trace, walk_step::rear_anti_roll_line);
  read_rear_anti_roll(line, setup);
}

void find_step_lines(sheet_source& sheet, walk_trace& trace) {
  std::string line;
  for (const walk_step step : walk_steps) {
    begin_step(sheet, line, trace, step);
  }
}
