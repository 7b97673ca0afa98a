// Every message of the table is one the manual page explains, and every
// message made from its pattern has its details in place.

#include "fail/messages.hpp"

#include "fail/fail.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sheet/item_reading.hpp"
#include "sheet/items.hpp"
#include "support/scratch_dir.hpp"

namespace {

// A line of the page as a reader sees it: a font request's words run
// together as roff sets them (".BI" and ".BR" alternate fonts without a
// space, ".B" keeps the spaces between its words), and the escapes the page
// uses for characters made those characters.
std::string as_read(std::string_view line) {
  const auto unescaped = [](std::string text) {
    for (const auto& [escape, character] : {std::pair{"\\-", "-"}, std::pair{"\\(dq", "\""},
                                            std::pair{"\\e", "\\"}, std::pair{"\\&", ""}}) {
      for (auto at = text.find(escape); at != std::string::npos; at = text.find(escape, at)) {
        text.replace(at, std::string_view(escape).size(), character);
        at += std::string_view(character).size();
      }
    }
    return text;
  };
  const bool alternating = line.starts_with(".BI ") || line.starts_with(".BR ") ||
                           line.starts_with(".IB ") || line.starts_with(".RB ");
  if (!alternating && !line.starts_with(".B ") && !line.starts_with(".I ")) {
    return unescaped(std::string(line));
  }
  // The request's arguments: quoted, or up to a space.
  std::vector<std::string> words;
  for (std::size_t at = line.find(' ') + 1; at < line.size();) {
    if (line[at] == ' ') {
      ++at;
    } else if (line[at] == '"') {
      const std::size_t end = std::min(line.find('"', at + 1), line.size());
      words.emplace_back(line.substr(at + 1, end - at - 1));
      at = end + 1;
    } else {
      const std::size_t end = std::min(line.find(' ', at), line.size());
      words.emplace_back(line.substr(at, end - at));
      at = end;
    }
  }
  std::string read;
  for (const std::string& word : words) {
    read += read.empty() || alternating ? "" : " ";
    read += unescaped(word);
  }
  return read;
}

// Whether `line` shows `pattern`, some text standing for each "%s".
bool shows(std::string_view line, std::string_view pattern) {
  if (pattern.starts_with('\n')) {
    pattern.remove_prefix(1);
  }
  if (pattern.ends_with('\n')) {
    pattern.remove_suffix(1);
  }
  std::size_t at = 0;
  for (bool first = true;; first = false) {
    const std::size_t mark = pattern.find("%s");
    const std::string_view part = pattern.substr(0, mark);
    // A pattern that ends in a detail needs some text after its last part.
    if (part.empty() && !first) {
      return at < line.size();
    }
    const std::size_t found = line.find(part, at);
    // The text before the first "%s" begins the message; a detail is never
    // empty.
    if (found == std::string_view::npos || (!first && found == at)) {
      return false;
    }
    at = found + part.size();
    if (mark == std::string_view::npos) {
      return true;
    }
    pattern.remove_prefix(mark + 2);
  }
}

}  // namespace

TEST(Messages, EachIsExplainedByTheManualPage) {
  const std::filesystem::path page =
      std::filesystem::path(VARDLE_EXAMPLES).parent_path() / "doc" / "vardle.1.in";
  std::vector<std::string> lines;
  const std::string text = read_file(page);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(as_read(std::string_view(text).substr(at, end - at)));
    at = end + 1;
  }
  for (const std::string_view pattern : messages::all) {
    bool found = false;
    for (const std::string& line : lines) {
      found = found || shows(line, pattern);
    }
    EXPECT_TRUE(found) << "the manual page does not show " << pattern;
  }
}

// A message made with its pattern's count of details holds no "%s" left:
// each item's message as the walk makes it.
TEST(Messages, LeaveNoMarkWhenMadeWithTheirDetails) {
  for (const item_description& item : sheet_items) {
    SCOPED_TRACE(item.name);
    const std::string message = unreadable_message(item);
    EXPECT_EQ(message.find("%s"), std::string::npos);
    EXPECT_NE(message.find(axle_name(item.which)), std::string::npos);
  }
}

// A message shows each detail by the "?" rule, in turn.
TEST(Messages, AreMadeFromTheirPatternAndDetails) {
  EXPECT_EQ(make_message(messages::cannot_open, "E\x1b[31mRED.TXT"),
            "Error: Cannot open E?[31mRED.TXT\n");
  EXPECT_EQ(make_message(messages::byte_carried_meaning, "byte 5 (Circuit)", "20", "15", "Au\nst"),
            "Warning: byte 5 (Circuit) holds 20, which no sheet can write; the sheet gives 15 "
            "(Au?st)\n");
  EXPECT_EQ(make_message(messages::cannot_write_output),
            "Error: Cannot write to standard output\n");
}
