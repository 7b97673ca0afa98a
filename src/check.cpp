#include "check.hpp"

#include <string>

#include "fail/fail.hpp"
#include "fail/messages.hpp"
#include "files/names.hpp"
#include "host/console.hpp"
#include "reader/sheet_source.hpp"
#include "run_files.hpp"
#include "setup/car_setup.hpp"
#include "setup/writer.hpp"
#include "sheet/check_document.hpp"
#include "sheet/check_report.hpp"
#include "sheet/listing.hpp"
#include "sheet/walk.hpp"

int check_sheet(const char* typed, check_output output) {
  // Every check a conversion makes before it writes, in the same order.
  prepared_conversion prepared = prepare_conversion(typed, line_counting::on);
  car_setup setup{};
  walk_trace trace;
  read_every_item(prepared.sheet, setup, trace);
  close_sheet(prepared.sheet);

  const sheet_listing listing = list_items(trace);
  const std::string sheet_read = files::text_from_path(prepared.found.path);
  const std::string said = output == check_output::json
                               ? check_document(listing, sheet_read, prepared.setup_path) + '\n'
                               : check_report(listing, sheet_read, prepared.setup_path);
  if (!write_standard_output(said)) {
    fail(messages::cannot_write_output);
  }
  // The conversion's first message, as it would give it.
  if (trace.first_problem) {
    fail_with(*trace.first_problem);
  }
  const setup_file probe{.destination = take_destination(prepared),
                         .shown_path = prepared.setup_path,
                         .sheet = prepared.found.identity};
  judge_creating(probe);
  return listing.marked == 0 ? 0 : 2;
}
