/*
 * Opens the sheet and settles which path its setup file takes, failing with a message that names
 * the path as shown.
 */
#include "sheet_files.hpp"

#include <optional>
#include <system_error>
#include <utility>

#include "dosfs/files.hpp"
#include "dosfs/link_target.hpp"
#include "dosfs/names.hpp"
#include "fail.hpp"

namespace fs = std::filesystem;

sheet_source open_sheet(const char* typed, const std::string& shown_path, fs::path& found) {
  const std::optional<fs::path> entry = dosfs::find_existing(dosfs::path_from_text(typed));
  std::error_code error;
  // A failed query leaves is_directory false and sets `error`, so `error` has to be tested after
  // it.
  if (!entry || fs::is_directory(*entry, error) || error) {
    fail("Error: Cannot open %s\n", shown_path);
  }
  found = *entry;
  dosfs::file_ptr file = dosfs::open_for_reading(found);
  if (!file) {
    fail("Error: Cannot open %s\n", shown_path);
  }
  return file_source(std::move(file), shown_path);
}

fs::path setup_destination(const fs::path& sheet, const std::string& setup_path) {
  // Only the file name of `setup_path` counts; the directory is the sheet's own.
  const std::optional<fs::path> named =
      dosfs::find_replaceable(sheet.parent_path(), dosfs::path_from_text(setup_path).filename());
  const std::optional<fs::path> target = named ? dosfs::replaceable_target(*named) : std::nullopt;
  // An empty result from any lookup carries through to here, and only a definite false lets the
  // target through.
  const std::optional<bool> is_sheet = target ? dosfs::same_file(*target, sheet) : std::nullopt;
  if (!is_sheet) {
    fail("Error: Cannot create %s\n", setup_path);
  }
  if (*is_sheet) {
    fail("Error: Setup file %s would replace the sheet\n", setup_path);
  }
  return *target;
}
