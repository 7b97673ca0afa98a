#pragma once

#include <string>
#include <string_view>

#include "setup/car_setup.hpp"
#include "sheet/walk.hpp"

// What converting one sheet in memory gives: the setup file's bytes, or the
// one message the command line would print for it.
struct sheet_conversion {
  bool ok = false;
  setup_bytes file{};      // on success: all 84 bytes, checksum words included
  std::string message;     // on failure: "Error: ...\n"
  std::string sheet_path;  // the sheet's name as the messages show it
  std::string setup_name;  // the setup file's name, made from the sheet's
  // The setup name is the sheet's own, which the command line refuses
  // before it reads a line; the sheet is read all the same, for its check.
  bool replaces_sheet = false;
  car_setup setup{};  // the record as far as the walk filled it
  walk_trace trace;
};

// Converts the sheet `text`, named `sheet_name`, as the command line would,
// without touching any file and without printing anything.
sheet_conversion convert_sheet(std::string_view text, std::string_view sheet_name);
