#include "reader/read_skip.hpp"

#include <string>

#include <gtest/gtest.h>

namespace {

// Reads are looked for as the line reader makes them: up to a line feed, or
// `read_length` characters of a longer line; the skip stops at a read that
// begins with the wanted character, at one the text does not hold whole, or
// at the end. The 64-character cases sit on the blocks the vector compare
// takes at a time.
TEST(ReadsToSkip, StopsAtTheRightReadAtItsBoundaries) {
  const std::string a63(63, 'a');
  const std::string a64(64, 'a');
  const std::string a125(125, 'a');
  const std::string a126(126, 'a');
  const struct {
    const char* name;
    std::string text;
    std::size_t read_length;
    std::size_t skipped;
  } cases[] = {
      {"empty text", "", 4, 0},
      {"the first read is the one", "Cx\n", 4, 0},
      {"one line passed over", "ab\nCd\n", 4, 3},
      {"every line passed over", "ab\nab\n", 4, 6},
      {"a last line shorter than a read, without its line feed", "abc\nab", 4, 4},
      {"nothing whole", "ab", 4, 0},
      {"exactly one read, without a line feed", "abcd", 4, 4},
      {"a long line's next read is the one", "abcdC\n", 4, 4},
      {"a long line in two reads", "abcdef\n", 4, 7},
      {"full reads up to an unfinished one", "abcdabcdab", 4, 8},
      {"line feed at the end of a block", a63 + "\nC\n", 126, 64},
      {"line feed at the start of the next block", a64 + "\nC\n", 126, 65},
      {"a line of one read less its line feed", a125 + "\nC", 126, 126},
      {"a line of one read, then its line feed as a read of its own", a126 + "\nC", 126, 127},
      {"a line whose second read is the one", a126 + "C\n", 126, 126},
      {"two whole reads to the end", a126 + a126, 126, 252},
      {"a whole read, then an unfinished one", a126 + a125, 126, 126},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reads_to_skip(c.text, 'C', c.read_length), c.skipped);
  }
}

}  // namespace
