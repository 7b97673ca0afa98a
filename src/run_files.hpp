#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "fail/file_refusal.hpp"
#include "fail/messages.hpp"
#include "files/file_services.hpp"
#include "reader/sheet_source.hpp"

// Finds the file named `typed` as DOS would, whatever the case of its name,
// and opens it for reading; `found` is the path found. Nothing where it
// cannot be opened, and `why` then says why.
files::file_ptr find_and_open(const char* typed, std::filesystem::path& found, file_refusal& why);

// The same, failing with "Cannot open" under `shown_path`.
files::file_ptr open_as_typed(const char* typed, const std::string& shown_path,
                              std::filesystem::path& found);

// The sheet as found: its path, and which file it is.
struct found_sheet {
  std::filesystem::path path;
  std::optional<files::file_identity> identity;
};

// Why the setup file cannot have its place: the conversion's message, whose
// detail is the setup file's name, and what the system refused, where it
// did.
struct place_refusal {
  message_pattern<1> message;
  std::optional<file_refusal> cause;
};

// Where the setup file goes: beside the sheet as it was found, taking over the
// name of an existing setup file of any case, and through a symbolic link to
// the file it names, in the directory kept open from here on. Nothing where the
// file cannot be created, or where it would be the sheet itself (as the sheet
// is now; the writer decides that again just before the file takes the
// name); `refusal` then says why.
struct setup_place {
  std::optional<files::destination> destination;
  std::optional<place_refusal> refusal;
};
setup_place setup_destination(const found_sheet& sheet, const std::string& setup_path);

// A conversion of the sheet named `typed`, ready to read its values: both
// names made, the sheet open and the setup file's place decided.
struct prepared_conversion {
  std::string sheet_path;  // as messages show it
  std::string setup_path;
  found_sheet found;
  // Why the sheet could not be opened; nothing below is set then.
  std::optional<file_refusal> not_opened;
  sheet_source sheet;
  // The setup name is the sheet's own ("LAP.CST"), which the conversion
  // refuses before it reads a line; no place is decided then.
  bool replaces_sheet = false;
  setup_place place;
};

// Makes both names, failing as the conversion does where the sheet's name
// gives no setup name; then opens the sheet and decides the setup file's
// place as the conversion does, in its order, but records what the
// conversion would refuse rather than fail: what a check says of the files
// before it fails as the conversion would.
prepared_conversion prepare_files(const char* typed, line_counting counting = line_counting::off);

// Makes every check a conversion makes before it reads a value, in its
// order, failing with the conversion's message. The setup file's place is
// decided here but judged by take_destination, after the sheet is read, so
// that a sheet's own fault is reported first.
prepared_conversion prepare_conversion(const char* typed,
                                       line_counting counting = line_counting::off);

// The place decided for the setup file, or the failure that it cannot have one.
files::destination take_destination(prepared_conversion& prepared);
