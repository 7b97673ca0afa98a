#include "sheet/walk.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "fail/fail.hpp"
#include "fail/messages.hpp"
#include "sheet/column_scan.hpp"
#include "sheet/item_bytes.hpp"
#include "sheet/line_labels.hpp"
#include "sheet/tables.hpp"

namespace {

enum class at_a_problem { fail, read_on };

// Keeps `passed`, a line beside the wings line, with its place.
void keep_beside(std::string_view passed, const sheet_source& sheet,
                 std::optional<beside_line>& beside) {
  const line_place& place = current_line_place(sheet);
  if (!beside) {
    beside.emplace();
  }
  beside->line_number = place.number;
  beside->column = place.column;
  beside->offset = place.offset;
  // A line holds at most max_line_length characters.
  std::copy(passed.begin(), passed.end(), beside->characters.begin());
  beside->size = static_cast<std::uint8_t>(passed.size());
}

bool blank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), is_scan_space);
}

// The line of the step: found by its label, or the one after the last. False
// when its label is not found before the sheet ends. Reading on, the lines
// its label search passes over are looked at for one that nearly holds it.
bool begin_step(sheet_source& sheet, std::string& line, walk_trace& trace, walk_step step,
                at_a_problem then) {
  trace.last_begun = step;
  step_line& at = trace.lines[step_index(step)];
  const std::string_view label = step_label(step);
  bool found = true;
  if (label.empty()) {
    at.read_again = !read_line(sheet, line);
  } else if (then == at_a_problem::fail) {
    found = find_label(sheet, line, label);
  } else {
    // The last line not blank that the search for the wings line passes,
    // and the first that the search after it passes.
    std::optional<beside_line>* beside = step == walk_step::wings_line ? &trace.above_wings
                                         : step == walk_step::front_packers_line
                                             ? &trace.below_wings
                                             : nullptr;
    bool beside_seen = false;
    found = find_label(sheet, line, label, [&](std::string_view passed) {
      if (beside != nullptr && !(beside == &trace.below_wings && beside_seen) && !blank(passed)) {
        beside_seen = true;
        keep_beside(passed, sheet, *beside);
      }
      if (at.near_label) {
        return;
      }
      if (const std::optional<near_label> near = nearly_begins(passed, label)) {
        const line_place& place = current_line_place(sheet);
        at.near_label = passed_label_line{.line_number = place.number,
                                          .offset = place.offset,
                                          .text = std::string(passed.substr(0, near->size)),
                                          .way = near->way,
                                          .differences = near->differences};
      }
    });
  }
  const line_place& place = current_line_place(sheet);
  at.offset = place.offset;
  at.number = place.number;
  at.column = place.column;
  if (!found) {
    return false;
  }
  // A line holds at most max_line_length characters.
  std::copy(line.begin(), line.end(), at.characters.begin());
  at.size = static_cast<std::uint8_t>(line.size());
  trace.steps_found = step_index(step) + 1;
  return true;
}

walk_problem label_missing(walk_step step) {
  return {make_message(messages::label_missing, step_label(step)), step};
}

// Fails with the problem, or, reading on, notes it when it is the first.
void meet(const walk_problem& problem, at_a_problem then, walk_trace& trace) {
  if (then == at_a_problem::fail) {
    fail_with(problem);
  }
  trace.first_problem = trace.first_problem.value_or(problem);
}

// When the sheet has ended, a read leaves the last line in place and the
// next item is scanned from it again.
void walk(sheet_source& sheet, car_setup& setup, walk_trace& trace, at_a_problem then) {
  std::string line;
  for (const walk_step step : walk_steps) {
    if (!begin_step(sheet, line, trace, step, then)) {
      meet(label_missing(step), then, trace);
      return;
    }
    // The front anti-roll setting stands on the front packers line; the
    // rear one on the line after the rear block.
    for (const item_description& item : items_on(step)) {
      item_reading& reading = trace.items[item_index(item)] = read_item(line, item);
      if (reading.unreadable) {
        meet({unreadable_message(item), step}, then, trace);
        read_past_unreadable(line, item, reading);
      } else {
        store_item(item, reading, setup);
      }
    }
  }
}

}  // namespace

void walk_sheet(sheet_source& sheet, car_setup& setup, walk_trace& trace) {
  walk(sheet, setup, trace, at_a_problem::fail);
}

void read_every_item(sheet_source& sheet, car_setup& setup, walk_trace& trace) {
  walk(sheet, setup, trace, at_a_problem::read_on);
}

void fail_with(const walk_problem& problem) {
  throw run_failure{problem.message};
}

void find_step_lines(sheet_source& sheet, walk_trace& trace) {
  std::string line;
  for (const walk_step step : walk_steps) {
    if (!begin_step(sheet, line, trace, step, at_a_problem::fail)) {
      fail_with(label_missing(step));
    }
  }
}
