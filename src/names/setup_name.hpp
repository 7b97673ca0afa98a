#pragma once

#include <string>
#include <string_view>

// The path with the letters a to z made capitals and all else kept.
std::string upper_case_ascii(std::string_view path);

// Whether a file name is long enough to have a setup name made from it (or
// the sheet name that gives it): three characters, each of a byte.
bool has_setup_name(std::string_view path);

// The setup file's path for a sheet path: the third and second characters
// from the end become "C" and "S" ("LAP.TXT" gives "LAP.CST", "MONACO.H01"
// gives "MONACO.CS1"). Fails when the sheet's file name is too short to hold
// them, rather than rename a directory.
std::string make_setup_name(std::string_view sheet_path);

// A sheet path whose setup file is `setup_path` itself: the third and second
// characters from the end become "T" and "X" ("LAP.CST" gives "LAP.TXT",
// "MONACO.CS1" gives "MONACO.TX1"), in lower case where they replace a lower
// case letter ("lap.cst" gives "lap.txt"). Fails as make_setup_name does.
std::string sheet_name_for(std::string_view setup_path);

// Whether the setup path is the sheet path itself ("LAP.CST" gives
// "LAP.CST"), which the setup file would replace.
bool replaces_sheet(std::string_view sheet_path, std::string_view setup_path);

// Fails when the setup path is the sheet path itself.
void refuse_replacing_sheet(std::string_view sheet_path, std::string_view setup_path);

// Whether the file name of `path` ends in a dot and three characters, none
// of them a dot ("LAP.TXT", "MONACO.H01"): an extension whose first two
// characters the setup name replaces, as a driver expects it to. "MONACO",
// "MONACO.MD" and "MONACO GP" have none, and their setup names ("MONCSO",
// "MONACOCSD", "MONACOCSP") replace other characters.
bool has_three_character_extension(std::string_view path);
