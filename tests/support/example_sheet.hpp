#pragma once

#include <filesystem>
#include <string>

#include "support/scratch_dir.hpp"

// The example sheet that comes with the program; the setup file it gives is
// in support/example_setup.hpp.
inline const std::filesystem::path example_sheet_path =
    std::filesystem::path(VARDLE_EXAMPLES) / "belgium.txt";

inline std::string example_sheet() {
  return read_file(example_sheet_path);
}
