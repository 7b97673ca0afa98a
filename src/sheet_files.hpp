#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "dosfs/files.hpp"
#include "reader/sheet_source.hpp"

// The sheet as found: its path, and which file it is.
struct found_sheet {
  std::filesystem::path path;
  std::optional<dosfs::file_identity> identity;
};

// Finds the sheet as DOS would, whatever the case of its name, and opens it;
// `found` tells the file found. Fails with "Cannot open" under `shown_path`.
sheet_source open_sheet(const char* typed, const std::string& shown_path, found_sheet& found);

// Where the setup file goes: beside the sheet as it was found, taking over the
// name of an existing setup file of any case, and through a symbolic link to
// the file it names, in the directory held from here on. Fails where the file
// cannot be created, and where it would be the sheet itself (as the sheet is
// now; the writer decides that again just before the file takes the name).
dosfs::destination setup_destination(const found_sheet& sheet, const std::string& setup_path);
