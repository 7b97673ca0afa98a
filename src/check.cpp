#include "check.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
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
#include "sheet/check_texts.hpp"
#include "sheet/file_findings.hpp"
#include "sheet/finding_words.hpp"
#include "sheet/listing.hpp"
#include "sheet/visible_text.hpp"
#include "sheet/walk.hpp"

namespace {

// The listing's columns: the mark, the item, which of its values, the line,
// the column, the text as written, what the file holds in the sheet's units,
// and the byte. A text longer than its column moves the rest of the row on;
// a number stands on the right of its column.
struct listing_column {
  std::size_t width;
  std::size_t gap;  // spaces after it
  bool on_the_right;
};
constexpr std::array<listing_column, 8> listing_columns{{
    {2, 0, false},
    {19, 0, false},
    {5, 1, false},
    {5, 2, true},
    {6, 2, true},
    {10, 2, false},
    {10, 2, false},
    {4, 0, true},
}};

// One row: its spaces in one piece, then each text in its place.
void add_row(std::string& out, const std::array<std::string_view, 8>& texts) {
  // Where each text starts, and where the row ends.
  std::array<std::size_t, 8> starts{};
  std::size_t at = 0;
  std::size_t end = 0;
  for (std::size_t index = 0; index < texts.size(); ++index) {
    const listing_column& column = listing_columns[index];
    const std::size_t size = texts[index].size();
    const std::size_t width = std::max(column.width, size);
    starts[index] = column.on_the_right ? at + width - size : at;
    end = size > 0 ? starts[index] + size : end;
    at += width + column.gap;
  }
  const std::size_t row = out.size();
  out.append(end, ' ');
  for (std::size_t index = 0; index < texts.size(); ++index) {
    if (!texts[index].empty()) {
      texts[index].copy(out.data() + row + starts[index], texts[index].size());
    }
  }
  out += '\n';
}

// A number's decimal digits, without a string of their own.
struct decimal {
  std::array<char, 20> digits{};
  std::size_t size = 0;

  explicit decimal(std::uint64_t number)
      : size(static_cast<std::size_t>(
            std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr -
            digits.data())) {}
  std::string_view text() const { return {digits.data(), size}; }
};

// Each finding as compilers report one, then the table of what the file
// would hold, one row a value, and a last line that sums up the marks.
std::string report(const std::string& setup_path, const std::string& sheet_read,
                   const sheet_listing& listing) {
  std::string out;
  // Room for every finding and row, so that the listing grows once or not at all.
  out.reserve(8192);
  for (const finding& found : listing.findings) {
    append_diagnostic(out, sheet_read, found);
  }
  if (!listing.findings.empty()) {
    out += '\n';
  }
  if (!listing.read) {
    out += listing_summary(listing);
    return out;
  }
  append_message(out, converts(listing) ? check_texts::would_hold : check_texts::would_not_be_made,
                 setup_path, sheet_read);
  append_message(out, check_texts::counting);
  add_row(out, check_texts::column_headings);
  for (const listed_item& item : listing.items) {
    const decimal line(item.line_number);
    for (const listed_value& value : item.values) {
      const bool read = was_read(value.state);
      const decimal column(value.column);
      const decimal byte(value.stored);
      // The sheet's own text, invisible characters named.
      const bool as_is = printable_ascii(value.written) || invisible_kinds(value.written) == 0;
      const std::string named = as_is ? std::string() : visible_text(value.written);
      add_row(out, {value_mark(value.state), item.item->name, value.label,
                    item.line_found ? line.text() : check_texts::no_line,
                    value.state == value_state::unreached ? "" : column.text(),
                    as_is ? value.written : named, value.means, read ? byte.text() : ""});
    }
  }
  out += listing_summary(listing);
  return out;
}

// Says the listing on the standard output, as text or as the JSON document.
void say(check_output output, const sheet_listing& listing, const std::string& sheet_read,
         const std::string& setup_path) {
  const std::string said = output == check_output::json
                               ? check_document(listing, sheet_read, setup_path) + '\n'
                               : report(setup_path, sheet_read, listing);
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
