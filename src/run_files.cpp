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

files::file_ptr open_as_typed(const char* typed, const std::string& shown_path, fs::path& found) {
  const std::optional<fs::path> entry = files::find_existing(path_from_text(typed));
  std::error_code error;
  if (!entry || fs::is_directory(*entry, error) || error) {
    fail(messages::cannot_open, shown_path);
  }
  found = *entry;
  files::file_ptr file = files::open_for_reading(found);
  if (!file) {
    fail(messages::cannot_open, shown_path);
  }
  return file;
}

sheet_source open_sheet(const char* typed, const std::string& shown_path, found_sheet& found,
                        line_counting counting) {
  files::file_ptr file = open_as_typed(typed, shown_path, found.path);
  found.identity = files::identity_of(file.get());
  return file_source(std::move(file), shown_path, default_block_size, counting);
}

setup_place setup_destination(const found_sheet& sheet, const std::string& setup_path) {
  const std::optional<fs::path> named =
      files::find_replaceable(sheet.path.parent_path(), path_from_text(setup_path).filename());
  std::optional<files::destination> place = named ? files::find_destination(*named) : std::nullopt;
  if (!place || !sheet.identity) {
    return {.destination = std::nullopt, .refusal = messages::cannot_create};
  }
  if (place->existing == sheet.identity) {
    return {.destination = std::nullopt, .refusal = messages::would_replace_sheet};
  }
  return {.destination = std::move(place), .refusal = std::nullopt};
}

prepared_conversion prepare_conversion(const char* typed, line_counting counting) {
  prepared_conversion prepared;
  prepared.sheet_path = upper_case_ascii(typed);
  prepared.setup_path = make_setup_name(prepared.sheet_path);
  prepared.sheet = open_sheet(typed, prepared.sheet_path, prepared.found, counting);
  refuse_replacing_sheet(prepared.sheet_path, prepared.setup_path);
  prepared.place = setup_destination(prepared.found, prepared.setup_path);
  return prepared;
}

files::destination take_destination(prepared_conversion& prepared) {
  if (!prepared.place.destination) {
    fail(*prepared.place.refusal, prepared.setup_path);
  }
  return std::move(*prepared.place.destination);
}
