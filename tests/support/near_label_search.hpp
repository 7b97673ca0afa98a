#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "reader/read_skip.hpp"
#include "reader/sheet_source.hpp"
#include "sheet/line_labels.hpp"

// One label search as the check makes it: what it finds, and the first line
// it passes over that nearly begins with the label, with its place.
struct near_label_search {
  bool found = false;
  std::string line;
  std::uint64_t offset = 0;
  std::optional<std::string> near;  // "line:offset text"

  bool operator==(const near_label_search&) const = default;
};

inline near_label_search search_noting_near(sheet_source& sheet, std::string_view label,
                                            const read_filter& shown) {
  near_label_search search;
  search.found = find_label(sheet, search.line, label, shown, [&](std::string_view passed) {
    if (search.near) {
      return;
    }
    if (const std::optional<near_label> near = nearly_begins(passed, label)) {
      const line_place& place = current_line_place(sheet);
      search.near = std::to_string(place.number) + ":" + std::to_string(place.offset) + " " +
                    std::string(passed.substr(0, near->size));
    }
  });
  search.offset = current_line_place(sheet).offset;
  return search;
}
