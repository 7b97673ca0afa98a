#pragma once

// Sheets edited for a test, and what --check lists for them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/check_texts.hpp"
#include "sheet/conversion.hpp"
#include "sheet/finding_words.hpp"
#include "sheet/listing.hpp"
#include "support/example_sheet.hpp"

// The example sheet with `text` written over the line that starts with
// `start` (its `nth` such line), from `column` on.
inline std::string overwrite(std::string sheet, std::string_view start, std::size_t column,
                             std::string_view text, int nth = 0) {
  std::size_t line = 0;
  for (int found = -1;; line = sheet.find('\n', line) + 1) {
    if (std::string_view(sheet).substr(line).starts_with(start) && ++found == nth) {
      break;
    }
  }
  // Within the line: a longer text moves its line feed on.
  const std::size_t at = line + column;
  sheet.replace(at, std::min(text.size(), sheet.find('\n', at) - at), text);
  return sheet;
}

// A sheet's listing, with the conversion whose lines its texts are views of.
struct kept_conversion {
  std::unique_ptr<sheet_conversion> conversion;
};
struct listed_sheet : kept_conversion, sheet_listing {
  explicit listed_sheet(const std::string& sheet)
      : kept_conversion{std::make_unique<sheet_conversion>(convert_sheet(sheet, "lap.txt"))},
        sheet_listing(list_items(conversion->trace)) {}
};

inline listed_sheet listing_of(const std::string& sheet) {
  return listed_sheet(sheet);
}

inline const listed_value& value_of(const sheet_listing& listing, std::string_view name,
                                    std::size_t index = 0) {
  for (const listed_item& item : listing.items) {
    if (item.item->name == name && index < item.values.size()) {
      return item.values[index];
    }
  }
  ADD_FAILURE() << "no item " << name;
  static const listed_value none;
  return none;
}

// Each value not listed as held, as "item label".
inline std::vector<std::string> marked_values(const sheet_listing& listing) {
  std::vector<std::string> names;
  for (const listed_item& item : listing.items) {
    for (const listed_value& value : item.values) {
      if (value.state != value_state::held) {
        names.push_back(std::string(item.item->name) + " " + std::string(value.label));
      }
    }
  }
  return names;
}

// The example's lines, from 1, edited and joined again.
using sheet_lines = std::vector<std::string>;

inline sheet_lines lines_of(const std::string& sheet) {
  sheet_lines lines;
  for (std::size_t at = 0; at < sheet.size();) {
    const std::size_t end = sheet.find('\n', at);
    lines.push_back(sheet.substr(at, end - at));
    at = end == std::string::npos ? sheet.size() : end + 1;
  }
  return lines;
}

inline std::string joined(const sheet_lines& lines, bool final_feed = true) {
  std::string sheet;
  for (const std::string& line : lines) {
    sheet += line + "\n";
  }
  if (!final_feed) {
    sheet.pop_back();
  }
  return sheet;
}

inline std::string& line(sheet_lines& lines, std::size_t number) {
  return lines.at(number - 1);
}

// A finding as a test expects it: its kind, and its span's line and first
// and last columns (from 0).
struct found_at {
  finding_kind kind;
  std::uint64_t line = 0;
  std::uint64_t first = 0;
  std::uint64_t last = 0;

  bool operator==(const found_at&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const found_at& found) {
  return out << check_texts::text_of(found.kind).key << " at " << found.line << ":" << found.first
             << "-" << found.last;
}

// What the listing finds about `value`, in its order: notes too, or not.
enum class with_notes : bool { no, yes };
inline std::vector<found_at> findings_about(const sheet_listing& listing, const listed_value& value,
                                            with_notes notes = with_notes::no) {
  std::vector<found_at> found;
  for (const std::uint16_t index : value.findings) {
    const finding& each = listing.findings.at(index);
    if (notes == with_notes::yes || severity_of(each.kind) != severity::note) {
      found.push_back({each.kind, each.span.line, each.span.first, each.span.last});
    }
  }
  return found;
}

struct line_case {
  std::string_view name;
  std::function<std::string(sheet_lines)> edit;  // of the example's lines
  std::string_view item;
  std::size_t index;
  value_state state;
  std::uint64_t line;  // 0: the line was not found
  std::size_t column;
  std::vector<found_at> findings;  // about the value, its notes too, in the listing's order
};

inline void expect_listed(const line_case& test) {
  SCOPED_TRACE(test.name);
  const listed_sheet listing = listing_of(test.edit(lines_of(example_sheet())));
  const listed_value& value = value_of(listing, test.item, test.index);
  EXPECT_EQ(value.state, test.state);
  EXPECT_EQ(findings_about(listing, value, with_notes::yes), test.findings);
  const auto item = std::find_if(listing.items.begin(), listing.items.end(),
                                 [&](const listed_item& it) { return it.item->name == test.item; });
  ASSERT_NE(item, listing.items.end());
  if (test.line == 0) {
    EXPECT_FALSE(item->line_found);
  } else {
    EXPECT_EQ(item->line_number, test.line);
    EXPECT_EQ(value.column, test.column);
  }
}
