#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "setup/car_setup.hpp"
#include "reader/sheet_source.hpp"

// The walk's seventeen steps: the circuit line, the wings line, the front
// packers line and the six front items after it, the rear packers line and
// its six items, and the rear anti-roll line.
inline constexpr std::size_t walk_step_count = 17;

// Where the walk found each step's line, for showing a sheet beside what was
// read from it. After a failure, the last step begun is the one that failed;
// a label that was never found is placed at the sheet's end.
struct walk_trace {
  std::array<std::uint64_t, walk_step_count> line_offset{};
  std::size_t steps_begun = 0;
};

// Walks the sheet from its first line, storing every item in `setup`. Fails
// on the first label missing or value that cannot be read.
void walk_sheet(sheet_source& sheet, car_setup& setup, walk_trace& trace);
