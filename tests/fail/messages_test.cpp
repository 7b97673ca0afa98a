// Every message declared in messages.hpp is one the manual page explains, and
// every message made from its pattern has its details in place.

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

// A pattern as messages.hpp declares it: the details its type takes, and its
// text.
struct declared_pattern {
  std::size_t details = 0;
  std::string text;
};

// Every pattern messages.hpp declares, read from the header's own text, so
// that no list beside it can leave one out: each "message_pattern<N> name ="
// and the string literals after it, up to the ";". The literals use no
// escapes but \n, \" and \\.
std::vector<declared_pattern> declared_patterns() {
  const std::string header = read_file(std::filesystem::path(VARDLE_EXAMPLES).parent_path() /
                                       "src" / "fail" / "messages.hpp");
  const std::string_view type = "message_pattern<";
  std::vector<declared_pattern> patterns;
  for (std::size_t at = header.find(type); at != std::string::npos; at = header.find(type, at)) {
    at += type.size();
    if (header[at] < '0' || header[at] > '9') {
      continue;  // the template itself
    }
    declared_pattern pattern{.details = std::stoul(header.substr(at)), .text = ""};
    at = header.find('=', at) + 1;
    for (;;) {
      while (header[at] == ' ' || header[at] == '\n') {
        ++at;
      }
      if (header[at] != '"') {
        break;
      }
      for (++at; header[at] != '"'; ++at) {
        if (header[at] == '\\') {
          ++at;
          pattern.text += header[at] == 'n' ? '\n' : header[at];
        } else {
          pattern.text += header[at];
        }
      }
      ++at;
    }
    EXPECT_EQ(header[at], ';') << pattern.text;
    patterns.push_back(pattern);
  }
  return patterns;
}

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
  for (const declared_pattern& pattern : declared_patterns()) {
    bool found = false;
    for (const std::string& line : lines) {
      found = found || shows(line, pattern.text);
    }
    EXPECT_TRUE(found) << "the manual page does not show " << pattern.text;
  }
}

// The header is read as the compiler reads it: the first pattern, one of two
// literals and the last are among those read, each with its type's count.
TEST(Messages, AreReadFromTheirDeclarations) {
  const std::vector<declared_pattern> patterns = declared_patterns();
  ASSERT_FALSE(patterns.empty());
  EXPECT_EQ(patterns.front().text, messages::usage.text);
  EXPECT_EQ(patterns.back().text, messages::out_of_memory.text);
  EXPECT_EQ(std::count_if(patterns.begin(), patterns.end(),
                          [](const declared_pattern& pattern) {
                            return pattern.text == messages::byte_marked_text.text &&
                                   pattern.details == 5;
                          }),
            1);
}

// A message made with its pattern's count of details holds no "%s" left: each
// pattern of the header, and each item's message as the walk makes it.
TEST(Messages, LeaveNoMarkWhenMadeWithTheirDetails) {
  for (const declared_pattern& pattern : declared_patterns()) {
    SCOPED_TRACE(pattern.text);
    const std::vector<std::string_view> details(pattern.details, "D");
    const std::string message = message_text(pattern.text, details);
    EXPECT_EQ(message.find("%s"), std::string::npos);
    EXPECT_EQ(std::count(message.begin(), message.end(), 'D') -
                  std::count(pattern.text.begin(), pattern.text.end(), 'D'),
              static_cast<std::ptrdiff_t>(pattern.details));
  }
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
  EXPECT_EQ(
      make_message(messages::byte_unwritable_meaning, "byte 5 (Circuit)", "20", "15", "Au\nst"),
      "Warning: byte 5 (Circuit) holds 20, which no sheet can write; the sheet gives 15 "
      "(Au?st)\n");
  EXPECT_EQ(make_message(messages::cannot_write_output),
            "Error: Cannot write to standard output\n");
}
