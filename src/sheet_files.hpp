#pragma once

#include <filesystem>
#include <string>

#include "reader/sheet_source.hpp"

// Finds the sheet as DOS would, whatever the case of its name, and opens it;
// `found` names the file found. Fails with "Cannot open" under `shown_path`.
sheet_source open_sheet(const char* typed, const std::string& shown_path,
                        std::filesystem::path& found);

// The file that the setup file replaces or creates: beside the sheet as it
// was found, taking over the name of an existing setup file of any case, and
// through a symbolic link to the file it names. Fails where the file cannot
// be created, and where it would be the sheet itself.
std::filesystem::path setup_destination(const std::filesystem::path& sheet,
                                        const std::string& setup_path);
