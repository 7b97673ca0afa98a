#include "sheet_walk.hpp"

#include <string>
#include <string_view>

#include "sheet/conversions.hpp"

namespace {

// The line of the next step: found by its label, or the one after the last.
void next_field(sheet_source& sheet, std::string& line, walk_trace& trace, std::string_view label) {
  ++trace.steps_begun;
  find_field(sheet, line, label);
  trace.line_offset[trace.steps_begun - 1] = sheet.line_offset;
}

void next_line(sheet_source& sheet, std::string& line, walk_trace& trace) {
  ++trace.steps_begun;
  read_line(sheet, line);
  trace.line_offset[trace.steps_begun - 1] = sheet.line_offset;
}

// An axle's block: the packers line, which is the current line, and the six
// lines after it, one item each. When the sheet has ended, a read leaves the
// last line in place and the next item is scanned from it again.
void read_axle_block(sheet_source& sheet, std::string& line, walk_trace& trace, car_setup& setup,
                     axle which) {
  read_packers(line, setup, which);
  next_line(sheet, line, trace);
  read_fast_bump(line, setup, which);
  next_line(sheet, line, trace);
  read_fast_rebound(line, setup, which);
  next_line(sheet, line, trace);
  read_slow_bump(line, setup, which);
  next_line(sheet, line, trace);
  read_slow_rebound(line, setup, which);
  next_line(sheet, line, trace);
  read_spring_rate(line, setup, which);
  next_line(sheet, line, trace);
  read_ride_height(line, setup, which);
}

}  // namespace

void walk_sheet(sheet_source& sheet, car_setup& setup, walk_trace& trace) {
  std::string line;
  next_field(sheet, line, trace, "Circuit:");
  read_circuit(line, setup);

  next_field(sheet, line, trace, "Wings:");
  read_wings(line, setup);
  read_gears(line, setup);
  read_brake(line, setup);

  // The front anti-roll setting stands on the front packers line; the rear
  // one on the line after the rear block.
  next_field(sheet, line, trace, "Packers (mm)");
  read_front_anti_roll(line, setup);
  read_axle_block(sheet, line, trace, setup, front_axle);

  next_field(sheet, line, trace, "Packers (mm)");
  read_axle_block(sheet, line, trace, setup, rear_axle);
  next_line(sheet, line, trace);
  read_rear_anti_roll(line, setup);
}
