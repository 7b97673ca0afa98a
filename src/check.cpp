#include "check.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fail/fail.hpp"
#include "fail/messages.hpp"
#include "host/console.hpp"
#include "names/path_text.hpp"
#include "reader/sheet_source.hpp"
#include "run_files.hpp"
#include "setup/car_setup.hpp"
#include "setup/writer.hpp"
#include "sheet/check_document.hpp"
#include "sheet/check_report.hpp"
#include "sheet/file_findings.hpp"
#include "sheet/listing.hpp"
#include "sheet/walk.hpp"

namespace {

// Says the listing on the standard output, as text or as the JSON document.
void say(check_output output, const sheet_listing& listing, const std::string& sheet_read,
         const std::string& setup_path) {
  const std::string said = output == check_output::json
                               ? check_document(listing, sheet_read, setup_path) + '\n'
                               : check_report(listing, sheet_read, setup_path);
  if (!write_standard_output(said)) {
    fail(messages::cannot_write_output);
  }
}

}  // namespace

int check_sheet(const char* typed, check_output output) {
  // Every check a conversion makes before it writes, in the same order; what
  // it would refuse of the files is said first, and fails after.
  prepared_conversion prepared = prepare_files(typed, line_counting::on);
  if (prepared.not_opened) {
    say(output,
        unread_listing(
            refusal_finding(finding_kind::cannot_open, prepared.sheet_path, *prepared.not_opened)),
        typed, prepared.setup_path);
    fail(messages::cannot_open, prepared.sheet_path);
  }
  car_setup setup{};
  walk_trace trace;
  read_every_item(prepared.sheet, setup, trace);
  close_sheet(prepared.sheet);

  std::vector<finding> about_files = name_findings(prepared.sheet_path, prepared.setup_path, trace);
  // The setup file's place, judged as the conversion judges it, and what
  // the system refuses there, which the conversion meets only once the
  // sheet has no fault.
  std::optional<place_refusal> refusal = prepared.place.refusal;
  if (!prepared.replaces_sheet && !refusal) {
    if (const auto why = refusal_to_create(*prepared.place.destination)) {
      refusal = place_refusal{.message = messages::cannot_create, .cause = why};
    }
  }
  if (refusal && refusal->cause) {
    about_files.push_back(
        refusal_finding(finding_kind::cannot_create, prepared.setup_path, *refusal->cause));
  }
  sheet_listing listing = list_items(trace, std::move(about_files));
  listing.refused_by_name = prepared.replaces_sheet;
  say(output, listing, text_from_path(prepared.found.path), prepared.setup_path);
  // The conversion's first message, as it would give it.
  if (prepared.replaces_sheet) {
    fail(messages::would_replace_sheet, prepared.setup_path);
  }
  if (trace.first_problem) {
    fail_with(*trace.first_problem);
  }
  if (refusal) {
    fail(refusal->message, prepared.setup_path);
  }
  return listing.marked == 0 ? 0 : 2;
}
