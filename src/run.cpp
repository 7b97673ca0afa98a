#include "run.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "host/console.hpp"
#include "dosfs/files.hpp"
#include "dosfs/link_target.hpp"
#include "dosfs/names.hpp"
#include "fail.hpp"
#include "setup/car_setup.hpp"
#include "setup/writer.hpp"
#include "setup_name.hpp"
#include "reader/sheet_source.hpp"
#include "sheet_walk.hpp"
#include "version.hpp"

namespace fs = std::filesystem;

namespace {

// Finds the sheet as DOS would, whatever the case of its name, and opens it.
sheet_source open_sheet(const char* typed, const std::string& shown_path, fs::path& found) {
  const std::optional<fs::path> entry = dosfs::find_existing(dosfs::path_from_text(typed));
  std::error_code error;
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

// The file that the setup file replaces or creates: beside the sheet as it
// was found, taking over the name of an existing setup file of any case, and
// through a symbolic link to the file it names. Fails where the file cannot
// be created, and where it would be the sheet itself.
fs::path setup_destination(const fs::path& sheet, const std::string& setup_path) {
  const std::optional<fs::path> named =
      dosfs::find_replaceable(sheet.parent_path(), dosfs::path_from_text(setup_path).filename());
  const std::optional<fs::path> target = named ? dosfs::replaceable_target(*named) : std::nullopt;
  const std::optional<bool> is_sheet = target ? dosfs::same_file(*target, sheet) : std::nullopt;
  if (!is_sheet) {
    fail("Error: Cannot create %s\n", setup_path);
  }
  if (*is_sheet) {
    fail("Error: Setup file %s would replace the sheet\n", setup_path);
  }
  return *target;
}

}  // namespace

void run(std::span<const char* const> arguments) {
  write_diagnostic(program_banner);
  if (arguments.size() != 1) {
    fail("\nUsage: vardle htfile\n");
  }
  const std::string sheet_path = upper_case_ascii(arguments[0]);
  const std::string setup_path = make_setup_name(sheet_path);

  fs::path found;
  sheet_source sheet = open_sheet(arguments[0], sheet_path, found);

  // DOS would open the sheet itself under the setup file's name, whatever
  // else the directory holds.
  if (setup_path == sheet_path) {
    fail("Error: Setup file %s would replace the sheet\n", setup_path);
  }
  setup_file setup_out{.destination = setup_destination(found, setup_path),
                       .shown_path = setup_path};

  car_setup setup{};
  walk_trace trace;
  walk_sheet(sheet, setup, trace);
  sheet.file.reset();

  write_setup(setup_out, setup);
  add_checksum(setup_out);
  install_setup(setup_out);
  write_diagnostic("\nCreated " + setup_path + " setup file.\n");
}
