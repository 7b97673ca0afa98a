#include "sheet/check_report.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fail/fail.hpp"
#include "sheet/check_texts.hpp"
#include "sheet/finding_words.hpp"
#include "sheet/visible_text.hpp"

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

}  // namespace

std::string check_report(const sheet_listing& listing, std::string_view sheet,
                         std::string_view setup_file) {
  std::string out;
  // Room for every finding and row, so that the listing grows once or not at all.
  out.reserve(8192);
  for (const finding& found : listing.findings) {
    append_diagnostic(out, sheet, found);
  }
  if (!listing.findings.empty()) {
    out += '\n';
  }
  if (!listing.read) {
    out += listing_summary(listing);
    return out;
  }
  append_message(out, converts(listing) ? check_texts::would_hold : check_texts::would_not_be_made,
                 setup_file, sheet);
  append_message(out, check_texts::counting);
  add_row(out, check_texts::column_headings);
  for (const listed_item& item : listing.items) {
    const decimal line(item.line_number);
    for (const listed_value& value : item.values) {
      const bool read = was_read(value.state);
      const decimal column(value.column);
      const decimal byte(value.stored);
      // The sheet's own text, invisible characters named.
      const bool as_is = printable_ascii(value.written) ||
                         (invisible_kinds(value.written) == 0 && value.written_cut == cut_ends{});
      const std::string named =
          as_is ? std::string() : visible_text(value.written, value.written_cut);
      add_row(out, {value_mark(value.state), item.item->name, value.label,
                    item.line_found ? line.text() : check_texts::no_line,
                    value.state == value_state::unreached ? "" : column.text(),
                    as_is ? value.written : named, value.means, read ? byte.text() : ""});
    }
  }
  out += listing_summary(listing);
  return out;
}
