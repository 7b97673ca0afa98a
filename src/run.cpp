#include "run.hpp"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "dosfs/files.hpp"
#include "dosfs/names.hpp"
#include "fail.hpp"
#include "setup/car_setup.hpp"
#include "setup/writer.hpp"
#include "setup_name.hpp"
#include "sheet/conversions.hpp"
#include "sheet_reader.hpp"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view banner = "Tarnvale v0.01 - vardle@example.org\n";

void report(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

// Finds the sheet as DOS would, whatever the case of its name, and opens it.
sheet_file open_sheet(const char* typed, const std::string& shown_path, fs::path& found) {
  const std::optional<fs::path> entry = dosfs::find_existing(typed);
  std::error_code error;
  if (!entry || fs::is_directory(*entry, error)) {
    fail("Error: Cannot open %s\n", shown_path);
  }
  found = *entry;
  sheet_file sheet{.file = dosfs::open_for_reading(found), .shown_path = shown_path};
  if (!sheet.file) {
    fail("Error: Cannot open %s\n", shown_path);
  }
  return sheet;
}

// An axle's block: the packers line, which is the current line, and the six
// lines after it, one item each. When the sheet has ended, a read leaves the
// last line in place and the next item is scanned from it again.
void read_axle_block(sheet_file& sheet, std::string& line, car_setup& setup, axle which) {
  read_packers(line, setup, which);
  read_line(sheet, line);
  read_fast_bump(line, setup, which);
  read_line(sheet, line);
  read_fast_rebound(line, setup, which);
  read_line(sheet, line);
  read_slow_bump(line, setup, which);
  read_line(sheet, line);
  read_slow_rebound(line, setup, which);
  read_line(sheet, line);
  read_spring_rate(line, setup, which);
  read_line(sheet, line);
  read_ride_height(line, setup, which);
}

void walk_sheet(sheet_file& sheet, car_setup& setup) {
  std::string line;
  find_field(sheet, line, "Circuit:");
  read_circuit(line, setup);

  find_field(sheet, line, "Wings:");
  read_wings(line, setup);
  read_gears(line, setup);
  read_brake(line, setup);

  // The front anti-roll setting stands on the front packers line; the rear
  // one on the line after the rear block.
  find_field(sheet, line, "Packers (mm)");
  read_front_anti_roll(line, setup);
  read_axle_block(sheet, line, setup, front_axle);

  find_field(sheet, line, "Packers (mm)");
  read_axle_block(sheet, line, setup, rear_axle);
  read_line(sheet, line);
  read_rear_anti_roll(line, setup);
}

}  // namespace

void run(std::span<const char* const> arguments) {
  report(banner);
  if (arguments.size() != 1) {
    fail("\nUsage: vardle htfile\n");
  }
  const std::string sheet_path = upper_case_ascii(arguments[0]);
  const std::string setup_path = make_setup_name(sheet_path);

  fs::path found;
  sheet_file sheet = open_sheet(arguments[0], sheet_path, found);

  // The setup file goes beside the sheet as it was found, taking over the
  // name of an existing setup file of any case.
  setup_file setup_out{
      .destination = dosfs::find_replaceable(found.parent_path(), fs::path(setup_path).filename()),
      .shown_path = setup_path};
  if (dosfs::same_file(setup_out.destination, found)) {
    fail("Error: Setup file %s would replace the sheet\n", setup_path);
  }

  car_setup setup{};
  walk_sheet(sheet, setup);
  sheet.file.reset();

  write_setup(setup_out, setup);
  add_checksum(setup_out);
  install_setup(setup_out);
  report("\nCreated " + setup_path + " setup file.\n");
}
