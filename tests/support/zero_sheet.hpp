#pragma once

// A sheet whose every setting is zero, and the setup file it gives.

#include <cstdint>
#include <string>
#include <vector>

#include "support/sheet_line.hpp"

inline const std::string circuit_line = "Circuit: Brazil\n";
inline const std::string wings_line =
    sheet_line({{0, "Wings:"}, {6, " 0F/ 0R"}, {23, "0,0,0,0,0,0"}, {55, "0"}});
// Carries the front anti-roll value at column 40 too.
inline const std::string packers_line =
    sheet_line({{0, "Packers (mm)"}, {25, "0"}, {40, "0"}, {55, "0"}});
inline const std::string rear_anti_roll_line = sheet_line({{0, "Rear anti-roll"}, {41, "0"}});

inline std::string axle_block() {
  std::string block = packers_line;
  for (const char* item :
       {"Fast bump", "Fast rebound", "Slow bump", "Slow rebound", "Spring rate", "Ride height"}) {
    block += sheet_line({{0, item}, {25, "0"}, {55, "0"}});
  }
  return block;
}

// Every setting zero, Brazil as the circuit: a sheet that gives the base file.
inline const std::string zero_sheet =
    "Race sheet\n" + circuit_line + wings_line + axle_block() + axle_block() + rear_anti_roll_line;

// The setup file of a sheet whose settings are all zero.
inline const std::vector<std::uint8_t> zero_setup = [] {
  std::vector<std::uint8_t> bytes{0xBE, 0xA1, 0x3D, 0x85, 0x03};
  bytes.insert(bytes.end(), 35, 0x00);
  bytes.insert(bytes.end(), {0x02, 0x00, 0x00, 0x80, 0x6E, 0x6E, 0x6E});
  bytes.insert(bytes.end(), 33, 0x00);
  bytes.insert(bytes.end(), {0xF0, 0x03, 0x29, 0x66});
  return bytes;
}();
