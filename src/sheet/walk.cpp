#include "sheet/walk.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "fail/fail.hpp"
#include "fail/messages.hpp"
#include "sheet/column_scan.hpp"
#include "sheet/item_bytes.hpp"
#include "sheet/line_labels.hpp"
#include "sheet/tables.hpp"
#include "sheet/visible_text.hpp"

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

// The steps of the block of lines taken by their position just before
// `step`'s: none before a step that follows a labelled one.
std::span<const walk_step> block_before(walk_step step) {
  std::size_t first = step_index(step);
  while (first > 0 && step_label(walk_steps[first - 1]).empty()) {
    --first;
  }
  return std::span(walk_steps).subspan(first, step_index(step) - first);
}

// Whether `text` is labelled as an item of the block of `steps`.
bool labelled_in_block(std::string_view text, std::span<const walk_step> steps) {
  return std::any_of(steps.begin(), steps.end(),
                     [&](walk_step block_step) { return labelled_as(text, block_step); });
}

// `text`, a read that a search passed or found, as a check keeps it: with
// its place, without its line end.
passed_line passed_at(const sheet_source& sheet, std::string_view text) {
  const line_place& place = current_line_place(sheet);
  std::string_view start = text;
  while (start.ends_with('\n') || start.ends_with('\r')) {
    start.remove_suffix(1);
  }
  // A read cut at its limit may end inside a character, whose bytes there
  // are left out.
  std::size_t whole = 0;
  while (whole < start.size() && whole + character_size(start.substr(whole)) <= start.size()) {
    whole += character_size(start.substr(whole));
  }
  return {.line_number = place.number,
          .offset = place.offset,
          .text = std::string(start.substr(0, whole))};
}

// The lines just after the block before a step, while its search shows
// them one after another, each labelled as an item of the block.
struct block_rest_watch {
  bool open = false;
  std::uint64_t next_line = 0;  // the line that must come next; 0 for the first shown
};

// What a check looks for in the lines a label search shows it: one that
// nearly holds the label; the lines just after the block before, while they
// are labelled as its items; and one that begins another setup.
void look_at_passed(const sheet_source& sheet, std::string_view passed, walk_step step,
                    step_line& at, block_rest_watch& block) {
  const std::string_view label = step_label(step);
  const line_place& place = current_line_place(sheet);
  if (block.open) {
    block.open = place.column == 0 && (block.next_line == 0 || place.number == block.next_line) &&
                 labelled_in_block(passed, block_before(step));
    block.next_line = place.number + 1;
    if (block.open) {
      at.block_rest.push_back(passed_at(sheet, passed));
    }
  }
  if (!at.other_setup && step != walk_step::circuit_line && place.column == 0 &&
      passed.starts_with(setup_label)) {
    at.other_setup = passed_at(sheet, passed);
  }
  if (at.near_label) {
    return;
  }
  if (const std::optional<near_label> near = nearly_begins(passed, label)) {
    at.near_label = passed_label_line{.line_number = place.number,
                                      .column = place.column,
                                      .offset = place.offset,
                                      .text = std::string(passed.substr(0, near->size)),
                                      .read = std::string(passed),
                                      .way = near->way,
                                      .differences = near->differences};
  }
}

// How a line begins that holds, apart, an item the walk reads from the
// wings line: "Gears: 13,17,21,25,28,31".
constexpr std::array<std::string_view, 2> wings_items_apart{"Gear", "Brake"};

// For each step, the lines its label search shows a check: those that could
// nearly hold the label; after the circuit's, those that could begin another
// setup; and, for the wings', those that could hold its items apart. The
// first line each search passes is shown too: for the front packers', the
// one below the wings line. Made when the program is built.
constexpr std::array<read_filter, walk_step_count> near_label_filters = [] {
  std::array<read_filter, walk_step_count> filters{};
  for (const walk_step step : walk_steps) {
    filters[step_index(step)] = step == walk_step::circuit_line
                                    ? nearly_beginning({step_label(step)})
                                : step == walk_step::wings_line
                                    ? nearly_beginning({step_label(step), setup_label,
                                                        wings_items_apart[0], wings_items_apart[1]})
                                    : nearly_beginning({step_label(step), setup_label});
  }
  return filters;
}();

// The line of the step: found by its label, or the one after the last. False
// when its label is not found before the sheet ends. Reading on, the lines
// its label search shows are looked at (look_at_passed).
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
    block_rest_watch block{.open = !block_before(step).empty()};
    // The last line not blank that the search for the wings line shows,
    // and the first that the search after it passes.
    std::optional<beside_line>* beside = step == walk_step::wings_line ? &trace.above_wings
                                         : step == walk_step::front_packers_line
                                             ? &trace.below_wings
                                             : nullptr;
    bool beside_seen = false;
    const read_filter& shown = near_label_filters[step_index(step)];
    found = find_label(sheet, line, label, shown, [&](std::string_view passed) {
      if (beside != nullptr && !(beside == &trace.below_wings && beside_seen) && !blank(passed)) {
        beside_seen = true;
        keep_beside(passed, sheet, *beside);
      }
      look_at_passed(sheet, passed, step, at, block);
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
  // A second setup written below the first, which the walk never reaches.
  std::string line;
  if (trace.steps_found == walk_step_count && find_label(sheet, line, setup_label)) {
    trace.setup_after = passed_at(sheet, line);
  }
  trace.sheet_start = sheet_start(sheet);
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
