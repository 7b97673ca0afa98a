#include "run.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "dosfs/destination.hpp"
#include "dosfs/files.hpp"
#include "dosfs/names.hpp"
#include "fail.hpp"
#include "host/console.hpp"
#include "reader/sheet_source.hpp"
#include "setup/car_setup.hpp"
#include "setup/writer.hpp"
#include "setup_name.hpp"
#include "sheet_walk.hpp"
#include "version.hpp"

namespace fs = std::filesystem;

namespace {

// Finds the sheet as DOS would, whatever the case of its name, and opens it.
sheet_source open_sheet(const char* typed, const std::string& shown_path, fs::path& found,
                        std::optional<dosfs::file_identity>& identity) {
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
  identity = dosfs::identity_of(file.get());
  return file_source(std::move(file), shown_path);
}

// The file that the setup file replaces or creates: beside the sheet as it
// was found, taking over the name of an existing setup file of any case, and
// through a symbolic link to the file it names. Fails where the file cannot
// be created, and where it would be the sheet itself (as the sheet is now;
// that is decided again just before the file takes the name).
dosfs::destination setup_destination(const fs::path& sheet, const std::string& setup_path,
                                     const std::optional<dosfs::file_identity>& sheet_identity) {
  const std::optional<fs::path> named =
      dosfs::find_replaceable(sheet.parent_path(), dosfs::path_from_text(setup_path).filename());
  std::optional<dosfs::destination> place = named ? dosfs::find_destination(*named) : std::nullopt;
  if (!place || !sheet_identity) {
    fail("Error: Cannot create %s\n", setup_path);
  }
  if (place->existing == sheet_identity) {
    fail("Error: Setup file %s would replace the sheet\n", setup_path);
  }
  return std::move(*place);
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
  std::optional<dosfs::file_identity> sheet_identity;
  sheet_source sheet = open_sheet(arguments[0], sheet_path, found, sheet_identity);

  // DOS would open the sheet itself under the setup file's name, whatever
  // else the directory holds.
  if (setup_path == sheet_path) {
    fail("Error: Setup file %s would replace the sheet\n", setup_path);
  }
  setup_file setup_out{.destination = setup_destination(found, setup_path, sheet_identity),
                       .shown_path = setup_path,
                       .sheet = sheet_identity};

  car_setup setup{};
  walk_trace trace;
  walk_sheet(sheet, setup, trace);
  sheet.file.reset();

  // Made first, so that nothing is left to allocate once the file is in
  // place: memory running out then would report a failure after the fact.
  const std::string created = "\nCreated " + shown_text(setup_path) + " setup file.\n";
  write_setup(setup_out, setup);
  add_checksum(setup_out);
  install_setup(setup_out);
  write_diagnostic(created);
}
