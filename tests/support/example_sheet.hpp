#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/scratch_dir.hpp"

// The example sheet that comes with the program; the setup file it gives is
// in support/example_setup.hpp.
inline const std::filesystem::path example_sheet_path =
    std::filesystem::path(VARDLE_EXAMPLES) / "belgium.txt";

inline std::string example_sheet() {
  return read_file(example_sheet_path);
}

// The example with its front spring rate and ride heights written as the
// file does not keep them, as doc/sheet.md shows it: 1349 (kept as 1340),
// 25.5 and 27.9 (25 and 27), three values the check marks.
inline std::string marked_example_sheet() {
  std::string sheet = example_sheet();
  const std::string_view held = "1340\nRide height (mm)        25                             27\n";
  sheet.replace(sheet.find(held), held.size(),
                "1349\nRide height (mm)        25.5                           27.9\n");
  return sheet;
}
