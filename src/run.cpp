#include "run.hpp"

#include <string>

#include "fail.hpp"
#include "host/console.hpp"
#include "reader/sheet_source.hpp"
#include "setup/car_setup.hpp"
#include "setup/writer.hpp"
#include "setup_name.hpp"
#include "sheet_files.hpp"
#include "sheet_walk.hpp"
#include "version.hpp"

void run(std::span<const char* const> arguments) {
  write_diagnostic(program_banner);
  if (arguments.size() != 1) {
    fail("\nUsage: vardle htfile\n");
  }
  const std::string sheet_path = upper_case_ascii(arguments[0]);
  const std::string setup_path = make_setup_name(sheet_path);

  found_sheet found;
  sheet_source sheet = open_sheet(arguments[0], sheet_path, found);

  refuse_replacing_sheet(sheet_path, setup_path);
  setup_file setup_out{.destination = setup_destination(found, setup_path),
                       .shown_path = setup_path,
                       .sheet = found.identity};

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
