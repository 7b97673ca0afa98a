/*
 * Decides where a sheet is read from and where its setup file goes, before any value is read.
 * prepare_files opens the sheet and records why a file is refused; prepare_conversion calls it and
 * turns the refusals about the sheet into failures. A refused place for the setup file stays
 * recorded until take_destination reports it.
 */
#include "run_files.hpp"

#include <system_error>
#include <utility>

#include "fail/fail.hpp"
#include "fail/messages.hpp"
#include "files/destination.hpp"
#include "files/names.hpp"
#include "names/path_text.hpp"
#include "names/setup_name.hpp"
#include "setup/writer.hpp"

namespace fs = std::filesystem;

files::file_ptr find_and_open(const char* typed, fs::path& found, file_refusal& why) {
  const std::optional<fs::path> entry = files::find_existing(path_from_text(typed), &why);
  if (!entry) {
    return nullptr;
  }
  std::error_code error;
  // is_directory gives false when the status cannot be read, so the error is tested as well;
  // otherwise such an entry would go on to be opened.
  if (fs::is_directory(*entry, error) || error) {
    why = error ? file_refusal::other : file_refusal::directory;
    return nullptr;
  }
  found = *entry;
  return files::open_for_reading(found, &why);
}

files::file_ptr open_as_typed(const char* typed, const std::string& shown_path, fs::path& found) {
  file_refusal why = file_refusal::other;
  files::file_ptr file = find_and_open(typed, found, why);
  if (!file) {
    fail(messages::cannot_open, shown_path);
  }
  return file;
}

setup_place setup_destination(const found_sheet& sheet, const std::string& setup_path) {
  file_refusal why = file_refusal::other;
  // Only the file name comes from setup_path: its directory part was upper-cased with the typed
  // name, and may name nothing where case matters.
  const std::optional<fs::path> named = files::find_replaceable(
      sheet.path.parent_path(), path_from_text(setup_path).filename(), &why);
  std::optional<files::destination> place =
      named ? files::find_destination(*named, &why) : std::nullopt;
  // Without the sheet's identity the comparison below could not rule out replacing it, so that is
  // refused too.
  if (!place || !sheet.identity) {
    return {.destination = std::nullopt,
            .refusal = place_refusal{.message = messages::cannot_create, .cause = why}};
  }
  if (place->existing == sheet.identity) {
    return {.destination = std::nullopt,
            .refusal = place_refusal{.message = messages::would_replace_sheet, .cause = {}}};
  }
  return {.destination = std::move(place), .refusal = std::nullopt};
}

prepared_conversion prepare_files(const char* typed, line_counting counting) {
  prepared_conversion prepared;
  prepared.sheet_path = upper_case_ascii(typed);
  prepared.setup_path = make_setup_name(prepared.sheet_path);
  file_refusal why = file_refusal::other;
  files::file_ptr file = find_and_open(typed, prepared.found.path, why);
  if (!file) {
    prepared.not_opened = why;
    return prepared;
  }
  // Taken before the move below, which leaves file empty.
  prepared.found.identity = files::identity_of(file.get());
  prepared.sheet = file_source(std::move(file), prepared.sheet_path, default_block_size, counting);
  prepared.replaces_sheet = replaces_sheet(prepared.sheet_path, prepared.setup_path);
  if (!prepared.replaces_sheet) {
    prepared.place = setup_destination(prepared.found, prepared.setup_path);
  }
  return prepared;
}

prepared_conversion prepare_conversion(const char* typed, line_counting counting) {
  prepared_conversion prepared = prepare_files(typed, counting);
  if (prepared.not_opened) {
    fail(messages::cannot_open, prepared.sheet_path);
  }
  if (prepared.replaces_sheet) {
    fail(messages::would_replace_sheet, prepared.setup_path);
  }
  return prepared;
}

// Needs a decided place: for a sheet not opened, or one its setup would replace, destination and
// refusal are both empty. Call it once, since the destination is moved out.
files::destination take_destination(prepared_conversion& prepared) {
  if (!prepared.place.destination) {
    fail(prepared.place.refusal->message, prepared.setup_path);
  }
  return std::move(*prepared.place.destination);
}
