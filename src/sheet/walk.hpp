#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/sheet_source.hpp"
#include "setup/car_setup.hpp"
#include "sheet/item_reading.hpp"
#include "sheet/items.hpp"
#include "sheet/line_labels.hpp"
#include "sheet/walk_steps.hpp"

// Every column of a line that a read gives fits an item's reading.
static_assert(std::numeric_limits<line_column>::max() >= max_line_length);

// A problem the walk met, as the message the conversion gives for it.
struct walk_problem {
  std::string message;  // "Error: ...\n", its details in place
  walk_step step{};     // whose line it came from
};

// A line that a label search passed over and that nearly begins with the
// label (sheet/line_labels.hpp): noted for a check of the sheet.
struct passed_label_line {
  std::uint64_t line_number = 0;
  std::uint64_t column = 0;  // past 0 only for the rest of a line longer than a read
  std::uint64_t offset = 0;  // where the read begins in the sheet
  std::string text;          // the line's start, as far as it nearly holds the label
  std::string read;          // the whole read, as the step would have taken it
  near_way way = near_way::differs;
  unsigned differences = 0;  // label_difference bits
};

// A line that a label search passed over and that a check looks at for what
// it says about the sheet: its start, up to a read's length, without its
// line end.
struct passed_line {
  std::uint64_t line_number = 0;
  std::uint64_t offset = 0;  // where the line begins in the sheet
  std::string text;
};

// The label that begins a setup, whose lines a sheet may hold twice.
inline constexpr std::string_view setup_label = step_label(walk_step::circuit_line);

// A line beside the wings line, the nearest above or below it that is not
// blank: for a check, since a driver may write an item that the walk reads
// from the wings line on a line of its own ("Gears: 13,17,21,25,28,31").
struct beside_line {
  std::uint64_t line_number = 0;
  std::uint64_t column = 0;  // past 0 only for the rest of a line longer than a read
  std::uint64_t offset = 0;  // where the read began in the sheet
  // The text, kept in place as a step's line is.
  std::array<char, max_line_length> characters{};
  std::uint8_t size = 0;

  std::string_view text() const { return {characters.data(), size}; }
};

// The line a step read, and where it stands in the sheet.
struct step_line {
  std::uint64_t offset = 0;  // where the read began in the sheet
  // Where the sheet counts its lines: the line in the file, from 1, and the
  // read's first column in it, past 0 only for the rest of a line longer
  // than a read.
  std::uint64_t number = 0;
  std::uint64_t column = 0;
  // The text, kept in place rather than in a string of its own.
  std::array<char, max_line_length> characters;  // only the first `size` hold the text
  std::uint8_t size = 0;
  bool read_again = false;  // the sheet had ended, and the last line was read again
  std::optional<passed_label_line> near_label;  // the first its label search passed
  // The lines its label search passed over first, each labelled as an item
  // of the block of lines taken by their position before it: a block longer
  // than the walk takes.
  std::vector<passed_line> block_rest;
  // The first line its label search passed over that begins another setup.
  std::optional<passed_line> other_setup;

  std::string_view text() const { return {characters.data(), size}; }
};

// Where the walk found each step's line, what it read there and where each
// value came from, for showing a sheet beside what was read from it. After a
// failure, the last step begun is the one that failed; a label that was
// never found is placed at the sheet's end, with no text.
struct walk_trace {
  std::array<step_line, walk_step_count> lines;
  std::optional<walk_step> last_begun;
  std::size_t steps_found = 0;  // the first steps of the walk, whose lines were found
  // Each item as read from its step's line; none read where the line was not found.
  std::array<item_reading, sheet_item_count> items;
  std::optional<walk_problem> first_problem;
  // Reading on, the first line after the walk's last that begins another
  // setup, which nothing reads.
  std::optional<passed_line> setup_after;
  // The sheet's first bytes, as far as the walk read (sheet_start), when it
  // read on past a problem: what tells how a sheet no label is found in was
  // saved.
  std::string sheet_start;
  // Reading on: the lines beside the wings line, above it and below it.
  std::optional<beside_line> above_wings;
  std::optional<beside_line> below_wings;

  const step_line& line_of(walk_step step) const { return lines[step_index(step)]; }
  std::string_view line(walk_step step) const { return line_of(step).text(); }
};

// How many steps the walk began: all of them after a success.
constexpr std::size_t steps_begun(const walk_trace& trace) {
  return trace.last_begun ? step_index(*trace.last_begun) + 1 : 0;
}

// Walks the sheet from its first line, storing every item in `setup`. Fails
// on the first label missing or value that cannot be read, with its message.
void walk_sheet(sheet_source& sheet, car_setup& setup, walk_trace& trace);

// Walks the sheet as walk_sheet does, but reads on past a value that cannot
// be read, storing every item that can be, as far as the labels are found;
// the values of an item past one that cannot be read are read too
// (read_past_unreadable), but not stored. The first problem, which
// walk_sheet would fail with, is noted in `trace`, and so is each line a
// label search passed over that nearly held its label, and the lines
// beside the wings line.
void read_every_item(sheet_source& sheet, car_setup& setup, walk_trace& trace);

// The message of a problem, as fail gives it.
[[noreturn]] void fail_with(const walk_problem& problem);

// Finds every step's line as the walk does, without reading any value: the
// lines a sheet's values would stand on. Fails on a label missing.
void find_step_lines(sheet_source& sheet, walk_trace& trace);
