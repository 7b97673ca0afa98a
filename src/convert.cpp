#include "convert.hpp"

#include <string>
#include <utility>

#include "fail/fail.hpp"
#include "fail/messages.hpp"
#include "host/console.hpp"
#include "reader/sheet_source.hpp"
#include "run_files.hpp"
#include "setup/car_setup.hpp"
#include "setup/writer.hpp"
#include "sheet/walk.hpp"
#include "version.hpp"

void convert_named_sheet(std::span<const char* const> arguments) {
  write_diagnostic(program_banner);
  if (arguments.size() != 1) {
    fail(messages::usage);
  }
  prepared_conversion prepared = prepare_conversion(arguments[0]);
  car_setup setup{};
  walk_trace trace;
  walk_sheet(prepared.sheet, setup, trace);
  close_sheet(prepared.sheet);

  // The sheet's faults come first; then the setup file's place.
  setup_file setup_out{.destination = take_destination(prepared),
                       .shown_path = prepared.setup_path,
                       .sheet = prepared.found.identity};

  // Made first, so that nothing is left to allocate once the file is in
  // place: memory running out then would report a failure after the fact.
  const std::string created = make_message(messages::created, prepared.setup_path);
  write_setup(setup_out, setup);
  add_checksum(setup_out);
  install_setup(setup_out);
  write_diagnostic(created);
}
