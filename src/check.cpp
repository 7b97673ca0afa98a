#include "check.hpp"

#include <string>
#include <string_view>

#include "fail.hpp"
#include "host/console.hpp"
#include "reader/sheet_source.hpp"
#include "setup/car_setup.hpp"
#include "setup/writer.hpp"
#include "sheet_files.hpp"
#include "sheet_listing.hpp"
#include "sheet_walk.hpp"

namespace {

// `text` on the left of a column `width` wide, or on its right; a longer
// text takes what it needs.
void left(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  out.append(width > text.size() ? width - text.size() : 0, ' ');
}
void right(std::string& out, std::string_view text, std::size_t width) {
  out.append(width > text.size() ? width - text.size() : 0, ' ');
  out += text;
}

// One row of the listing: the heading's words, or a value's.
struct row {
  std::string_view mark;  // two characters
  std::string_view item;
  std::string_view value;
  std::string line;
  std::string column;
  std::string_view written;
  std::string_view means;
  std::string byte;
};

void add_row(std::string& out, const row& shown) {
  out += shown.mark;
  left(out, shown.item, 19);
  // A space after the label even when a long sheet's line number is wide.
  left(out, shown.value, 5);
  out += ' ';
  right(out, shown.line, 5);
  out += "  ";
  right(out, shown.column, 6);
  out += "  ";
  left(out, shown.written, 10);
  out += "  ";
  left(out, shown.means, 10);
  out += "  ";
  right(out, shown.byte, 4);
  // No spaces at the end of a row whose last columns are empty.
  out.erase(out.find_last_not_of(' ') + 1);
  out += '\n';
}

std::string_view mark_of(value_state state) {
  switch (state) {
    case value_state::held:
      return "  ";
    case value_state::marked:
      return "! ";
    case value_state::unreadable:
      return "X ";
    case value_state::unreached:
      break;
  }
  return "- ";
}

std::string count_of(std::size_t count, std::string_view one, std::string_view more) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : more);
}

// The listing, one row a value with its reason under it, and a last line
// that sums up the marks.
std::string report(const std::string& setup_path, const sheet_listing& listing) {
  const bool converts = listing.unreadable == 0 && listing.unreached == 0;
  std::string out = shown_text(setup_path);
  out += converts ? " would hold:\n" : " would not be made; the sheet reads:\n";
  add_row(out, {"  ", "Item", "Value", "Line", "Column", "As written", "File holds", "Byte"});
  for (const listed_item& item : listing.items) {
    for (const listed_value& value : item.values) {
      const bool read = value.state == value_state::held || value.state == value_state::marked;
      add_row(out, {mark_of(value.state), item.item->name, value.label,
                    item.line_found ? std::to_string(item.line_number) : "-",
                    value.state == value_state::unreached ? "" : std::to_string(value.column),
                    value.written, value.means, read ? std::to_string(value.stored) : ""});
      if (!value.why.empty()) {
        out += "    " + shown_text(value.why) + "\n";
      }
    }
  }
  if (!converts) {
    out += count_of(listing.unreadable, "value", "values") + " marked X cannot be read";
    if (listing.unreached > 0) {
      out += ", and " + count_of(listing.unreached, "value", "values") + " marked - are not read";
    }
    out += ": no setup file would be made.";
    if (listing.marked > 0) {
      out += " " + count_of(listing.marked, "value", "values") +
             " marked ! would be held other than as written.";
    }
    out += '\n';
  } else if (listing.marked == 0) {
    out += "Every value is held as written.\n";
  } else {
    out += listing.marked == 1 ? "1 value marked !: the file would hold it other than as written.\n"
                               : count_of(listing.marked, "value", "values") +
                                     " marked !: the file would hold them other than as written.\n";
  }
  return out;
}

}  // namespace

int check_sheet(const char* typed) {
  // Every check a conversion makes before it writes, in the same order.
  prepared_conversion prepared = prepare_conversion(typed);
  prepared.sheet.count_lines = true;
  car_setup setup{};
  walk_trace trace;
  read_every_item(prepared.sheet, setup, trace);
  prepared.sheet.file.reset();

  const sheet_listing listing = list_items(trace);
  if (!write_standard_output(report(prepared.setup_path, listing))) {
    fail("Error: Cannot write to standard output\n");
  }
  // The conversion's first message, as it would give it.
  if (trace.first_problem) {
    fail_with(*trace.first_problem);
  }
  const setup_file probe{.destination = take_destination(prepared),
                         .shown_path = prepared.setup_path,
                         .sheet = prepared.found.identity};
  try_creating(probe);
  return listing.marked == 0 ? 0 : 2;
}
