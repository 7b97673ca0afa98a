#pragma once

// Sheets edited for a test, and what --check lists for them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/conversion.hpp"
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

inline sheet_listing listing_of(const std::string& sheet) {
  return list_items(convert_sheet(sheet, "lap.txt").trace);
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

struct line_case {
  std::string_view name;
  std::function<std::string(sheet_lines)> edit;  // of the example's lines
  std::string_view item;
  std::size_t index;
  value_state state;
  std::uint64_t line;  // 0: the line was not found
  std::size_t column;
  std::string_view why;
};

inline void expect_listed(const line_case& test) {
  SCOPED_TRACE(test.name);
  const sheet_listing listing = listing_of(test.edit(lines_of(example_sheet())));
  const listed_value& value = value_of(listing, test.item, test.index);
  EXPECT_EQ(value.state, test.state);
  EXPECT_EQ(value.why, test.why);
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
