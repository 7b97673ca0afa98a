#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "reader/sheet_source.hpp"
#include "setup/car_setup.hpp"
#include "sheet/item_reading.hpp"
#include "sheet/items.hpp"
#include "sheet/walk_steps.hpp"

// Every column of a line that a read gives fits an item's reading.
static_assert(std::numeric_limits<line_column>::max() >= max_line_length);

// A problem the walk met, as the message the conversion gives for it.
struct walk_problem {
  std::string_view pattern;  // "Error: ...\n", with one "%s" or none
  std::string_view detail;   // for the "%s": a label or an axle's name
  walk_step step{};          // whose line it came from
};

// Where the walk found each step's line, what it read there and where each
// value came from, for showing a sheet beside what was read from it. After a
// failure, the last step begun is the one that failed; a label that was
// never found is placed at the sheet's end, with no text.
struct walk_trace {
  std::array<std::uint64_t, walk_step_count> line_offset{};
  std::array<std::uint64_t, walk_step_count> line_number{};  // where the sheet counts its lines
  // Each line's text, held in place rather than in a string of its own.
  std::array<std::array<char, max_line_length>, walk_step_count> line_text{};
  std::array<std::uint8_t, walk_step_count> line_size{};
  std::optional<walk_step> last_begun;
  std::size_t steps_found = 0;  // the first steps of the walk, whose lines were found
  // Each item as read from its step's line; none read where the line was not found.
  std::array<item_reading, sheet_item_count> items{};
  std::optional<walk_problem> first_problem;

  std::string_view line(walk_step step) const {
    return {line_text[step_index(step)].data(), line_size[step_index(step)]};
  }
  std::array<std::string_view, walk_step_count> lines() const {
    std::array<std::string_view, walk_step_count> all{};
    for (const walk_step step : walk_steps) {
      all[step_index(step)] = line(step);
    }
    return all;
  }
};

// How many steps the walk began: all of them after a success.
constexpr std::size_t steps_begun(const walk_trace& trace) {
  return trace.last_begun ? step_index(*trace.last_begun) + 1 : 0;
}

// Walks the sheet from its first line, storing every item in `setup`. Fails
// on the first label missing or value that cannot be read, with its message.
void walk_sheet(sheet_source& sheet, car_setup& setup, walk_trace& trace);

// Walks the sheet as walk_sheet does, but reads on past a value that cannot
// be read, storing every item that can be, as far as the labels are found.
// The first problem, which walk_sheet would fail with, is noted in `trace`.
void read_every_item(sheet_source& sheet, car_setup& setup, walk_trace& trace);

// The message of a problem, as fail gives it.
[[noreturn]] void fail_with(const walk_problem& problem);

// Finds every step's line as the walk does, without reading any value: the
// lines a sheet's values would stand on. Fails on a label missing.
void find_step_lines(sheet_source& sheet, walk_trace& trace);
