#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The walk's seventeen steps, in order: each finds one line of the sheet,
// by its label or as the line after the last step's.
enum class walk_step : std::uint8_t {
  circuit_line,
  wings_line,
  front_packers_line,
  front_fast_bump_line,
  front_fast_rebound_line,
  front_slow_bump_line,
  front_slow_rebound_line,
  front_spring_rate_line,
  front_ride_height_line,
  rear_packers_line,
  rear_fast_bump_line,
  rear_fast_rebound_line,
  rear_slow_bump_line,
  rear_slow_rebound_line,
  rear_spring_rate_line,
  rear_ride_height_line,
  rear_anti_roll_line,
};

inline constexpr std::size_t walk_step_count =
    static_cast<std::size_t>(walk_step::rear_anti_roll_line) + 1;

constexpr std::size_t step_index(walk_step step) {
  return static_cast<std::size_t>(step);
}

// The label whose line a step searches for; empty for a step that takes the
// line after the last one.
constexpr std::string_view step_label(walk_step step) {
  switch (step) {
    case walk_step::circuit_line:
      return "Circuit:";
    case walk_step::wings_line:
      return "Wings:";
    case walk_step::front_packers_line:
    case walk_step::rear_packers_line:
      return "Packers (mm)";
    default:
      return {};
  }
}

// Every step, in the walk's order.
inline constexpr std::array<walk_step, walk_step_count> walk_steps = [] {
  std::array<walk_step, walk_step_count> steps{};
  for (std::size_t index = 0; index < walk_step_count; ++index) {
    steps[index] = static_cast<walk_step>(index);
  }
  return steps;
}();
static_assert(walk_steps.back() == walk_step::rear_anti_roll_line);
