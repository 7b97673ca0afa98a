#include "sheet/findings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "reader/sheet_source.hpp"

namespace {

step_line step_line_of(std::string_view text, std::uint64_t column) {
  step_line line;
  std::copy(text.begin(), text.end(), line.characters.begin());
  line.size = static_cast<std::uint8_t>(text.size());
  line.number = 9;
  line.column = column;
  return line;
}

// A read of a whole 126 characters that ends with `end`.
std::string full_read(std::string_view end) {
  return std::string(max_line_length - end.size(), 'x') + std::string(end);
}

}  // namespace

// The bytes of a character that a read of 126 characters cut: at the end
// of a read that stopped at its limit, and at the start of the read after
// it; bytes that make no UTF-8 sequence there are no part of one.
TEST(KeptLine, FindsTheBytesOfACharacterTheReadCut) {
  const struct {
    const char* name;
    std::string text;
    std::uint64_t column;
    cut_ends cut;
  } cases[] = {
      {"a read that ends with two bytes of three", full_read("\xE2\x82"), 0, {0, 2}},
      {"a read that ends with three bytes of four", full_read("\xF0\x9F\x98"), 0, {0, 3}},
      {"a read that ends with a whole character", full_read("\xE2\x82\xAC"), 0, {0, 0}},
      {"a read that ends with a byte that begins no sequence", full_read("\xF8"), 0, {0, 0}},
      {"a read that ends with a line feed", full_read("\xE2\n"), 0, {0, 0}},
      {"a shorter read, which the line's end ended", "Fast bump \xC3", 0, {0, 0}},
      {"the rest of a line, begun with the end of a character", "\x82\xAC 7\n", 126, {2, 0}},
      {"the rest of a line, begun with more such bytes than a character holds",
       "\x82\x82\x82\x82 7\n",
       126,
       {0, 0}},
      {"a line's start, which no read cuts", "\xAC 7\n", 0, {0, 0}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const step_line line = step_line_of(test.text, test.column);
    EXPECT_EQ(kept(line).cut, test.cut);
  }
}

// A part of a line has the bytes at its ends of a character that it does
// not hold whole: one that its ends fall inside, or one that the read cut.
TEST(KeptLine, FindsTheBytesOfACharacterAPartCuts) {
  // "é" at 2 to 3, "€" at 5 to 7; the read cut a character at each end.
  const std::string_view text =
      "\xAC"
      "a\xC3\xA9"
      "b\xE2\x82\xAC"
      "c\xE2\x82";
  const kept_line line{.text = text, .number = 9, .column = 126, .offset = 0, .cut = {1, 2}};
  const struct {
    std::size_t from;
    std::size_t size;
    cut_ends cut;
  } cases[] = {
      {1, 3, {0, 0}},  // "aé"
      {3, 2, {1, 0}},  // the end of "é", and "b"
      {1, 2, {0, 1}},  // "a" and the start of "é"
      {3, 4, {1, 2}},  // cut at both ends
      {3, 1, {1, 0}},  // one byte inside a character
      {0, 2, {1, 0}},  // what the read before began, and "a"
      {8, 3, {0, 2}},  // "c", and what the read after ends
      {9, 2, {0, 2}},  // what the read after ends alone
      {4, 0, {0, 0}},  // nothing
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::to_string(test.from) + " " + std::to_string(test.size));
    EXPECT_EQ(cut_in(line, text.substr(test.from, test.size)), test.cut);
  }
  // Widened to whole characters, as far as the line holds them.
  EXPECT_EQ(whole_characters(line, 3, 6), (std::pair<std::size_t, std::size_t>{2, 8}));
  EXPECT_EQ(whole_characters(line, 0, 10), (std::pair<std::size_t, std::size_t>{0, 10}));
}
