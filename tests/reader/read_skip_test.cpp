#include "reader/read_skip.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "support/skip_read_by_read.hpp"

// Reads of four characters, so that every boundary is a few characters
// away: a read cut by the limit, a line feed just inside or just past it,
// the end of the text at and around a read's end.
TEST(ReadsToSkip, StopsAtTheFirstReadItCannotPass) {
  struct skip {
    std::string_view text;
    char first;
    std::size_t skipped;
  };
  const skip cases[] = {
      {"", 'C', 0},
      {"Cab\n", 'C', 0},
      {"ab\nCd\n", 'C', 3},
      {"ab\n", 'C', 3},
      {"ab", 'C', 0},       // not whole: no line feed, short of a read
      {"abcd", 'C', 4},     // a full-length read is whole
      {"abc\n", 'C', 4},    // the line feed is the read's last character
      {"abcd\nC", 'C', 5},  // ... or a read of its own
      {"abcdC\n", 'C', 4},  // a long line's second read
      {"abcdCfgh\n", 'C', 4},
      {"abcdefgh\nCx", 'C', 9},  // two full reads, then the line feed alone
      {"abcdefg", 'C', 4},       // the rest after a full read is not whole
      {"abcdefgh", 'C', 8},
      {"ab\nab", 'C', 3},
      {"ab\n\ncd\n", '\n', 3},  // a read may begin with the line feed sought
      {"abcd\n", '\n', 4},
      {"ab\ncd\nef\n", 'e', 6},
      {std::string_view("a\0\nC", 4), 'C', 3},
  };
  for (const skip& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " for " +
                 testing::PrintToString(c.first));
    EXPECT_EQ(reads_to_skip(c.text, c.first, 4), c.skipped);
    EXPECT_EQ(skip_read_by_read(c.text, c.first, 4), c.skipped);
  }
}

// Texts at random of line feeds, the character sought and others, long
// enough to cross many 64-character stretches, with read lengths from one
// character to beyond a stretch.
TEST(ReadsToSkip, PassesWhatReadingOneByOneRejects) {
  std::mt19937 random(20261224);
  for (int sample = 0; sample < 2000; ++sample) {
    std::string text(random() % 400, 'x');
    const auto feeds = 1 + random() % 40;  // one character in `feeds` is a line feed
    for (char& c : text) {
      const auto pick = random() % (feeds * 20);
      c = pick < 20 ? '\n' : pick == 20 ? 'C' : static_cast<char>('a' + pick % 26);
    }
    for (const std::size_t read_length : {1u, 2u, 3u, 4u, 63u, 64u, 65u, 126u}) {
      for (const char first : {'C', '\n', 'a'}) {
        ASSERT_EQ(reads_to_skip(text, first, read_length),
                  skip_read_by_read(text, first, read_length))
            << "read length " << read_length << ", first " << testing::PrintToString(first) << ": "
            << testing::PrintToString(text);
      }
    }
  }
}
