#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The value stored for a circuit is the index of its name here.
inline constexpr std::array<std::string_view, 16> circuit_names{
    "Brazil",  "Pacific", "San Marino", "Monaco", "Spain",    "Canada", "France", "Great Britain",
    "Germany", "Hungary", "Belgium",    "Italy",  "Portugal", "Europe", "Japan",  "Australia",
};

// The sheet gives an anti-roll setting as a stiffness; the setup file holds
// the index of that stiffness in its axle's table.
inline constexpr std::array<std::int16_t, 11> front_anti_roll_table{
    0, 500, 1000, 1500, 2000, 3000, 4000, 5500, 7500, 10000, 12500,
};
inline constexpr std::array<std::int16_t, 11> rear_anti_roll_table{
    0, 50, 100, 150, 200, 300, 400, 550, 750, 1000, 1250,
};

// Indexed by axle; the axle's word in messages.
inline constexpr std::array<std::string_view, 3> axle_names{"", "Front", "Rear"};
