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

namespace {

// Leading spaces, tabs and the bytes of a UTF-8 no-break space, but never
// a line feed; the labels "ab" and "C d".
read_filter test_filter() {
  read_filter filter;
  for (const char c : std::string_view(" \t\xC2\xA0\n")) {
    filter.add(c, read_filter::leading);
  }
  filter.add_label("ab");
  filter.add_label("C d");
  filter.add('a', read_filter::after_return);
  return filter;
}

}  // namespace

TEST(ReadFilter, ALabelBeginsAReadLoosely) {
  struct loose {
    std::string_view read;
    bool begins;
  };
  const loose cases[] = {
      {"ab\n", true},
      {"AB", true},
      {"aB rest", true},
      {" \t\xC2\xA0"
       "a b\n",
       true},  // leading characters before and between the label's
      {"cd", true},
      {"c  D", true},  // the label's spaces are not looked for
      {"ba\n", false},
      {"a", false},  // the read ends first
      {"a\nb", false},
      {"\nab", false},
      {"xab", false},
      {"\xA0\xC2\xA0\xC2"
       "ab",
       true},                // any order of leading bytes
      {"        ab", true},  // eight spaces at once
      {"         \tAb", true},
      {"        \n ab", false},
      {"", false},
  };
  const read_filter filter = test_filter();
  for (const loose& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.read)));
    EXPECT_EQ(begins_loosely(filter, c.read), c.begins);
  }
}

// A label that no loose match could find as written shows every read, so
// that a filter never hides what a check would take for the label.
TEST(ReadFilter, ALabelItCannotMatchLooselyShowsEveryRead) {
  read_filter leading_in_label = test_filter();
  leading_in_label.add_label("x\ty");  // a tab is leading: it would be passed over
  read_filter line_feed_in_label = test_filter();
  line_feed_in_label.add_label("x\n");
  read_filter full = test_filter();
  full.add_label("ef");
  full.add_label("gh");  // the filter holds four
  read_filter one_too_many = full;
  one_too_many.add_label("ij");
  read_filter spaces_only;
  spaces_only.add_label("  ");
  for (const read_filter* filter :
       {&leading_in_label, &line_feed_in_label, &one_too_many, &spaces_only}) {
    for (const std::string_view read : {"zz\n", "\n", ""}) {
      EXPECT_TRUE(begins_loosely(*filter, read)) << testing::PrintToString(std::string(read));
    }
  }
  EXPECT_TRUE(begins_loosely(full, "gh"));
  EXPECT_FALSE(begins_loosely(full, "zz\n"));
}

// A label longer than a filter holds is looked for by its start.
TEST(ReadFilter, ALongLabelIsLookedForByItsStart) {
  const std::string label(30, 'q');
  read_filter filter;
  filter.add_label(label);
  EXPECT_TRUE(begins_loosely(filter, label.substr(0, 24) + "x"));
  EXPECT_FALSE(begins_loosely(filter, label.substr(0, 23) + "x"));
}

// Reads of four characters again, for where the filter meets a read's
// bounds: a carriage return in a long line's later read, or as a read's last
// character with what follows it in the next one; and the line feeds passed.
TEST(UnshownReadsToSkip, StopsAtTheFirstReadItShows) {
  struct skip {
    std::string_view text;
    reads_passed passed;
  };
  const skip cases[] = {
      {"", {0, 0, 0}},
      {"x\n ab\n", {2, 1, 2}},
      {"x\nxx\n\tCd\n", {5, 2, 5}},
      {"x\nba\n", {5, 2, 5}},
      {"Zz\nx", {0, 0, 0}},              // the first character searched for
      {"xx\n\rax\n", {3, 1, 3}},         // a carriage return followed by "a"
      {"xx\nx\rx\n\rb\n", {10, 3, 10}},  // followed by another character
      {"xxxxxx\ra\n", {4, 0, 0}},        // in the long line's second read
      {"xxx\rax\n", {0, 0, 0}},          // the read's last character: it stops
      {"xx\nxx\r", {3, 1, 3}},           // not whole
      {"xxxx\r", {4, 0, 0}},
      {"xxx\r", {4, 0, 0}},  // a full read, nothing after its carriage return
  };
  const read_filter filter = test_filter();
  for (const skip& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    for (const reads_passed& passed : {unshown_reads_to_skip(c.text, 'Z', filter, 4),
                                       unshown_read_by_read(c.text, 'Z', filter, 4)}) {
      EXPECT_EQ(passed.size, c.passed.size);
      EXPECT_EQ(passed.line_feeds, c.passed.line_feeds);
      EXPECT_EQ(passed.after_last_feed, c.passed.after_last_feed);
    }
  }
}

// Texts at random of line feeds, carriage returns, the filter's leading
// characters, the labels' letters and others, as ReadsToSkip's.
TEST(UnshownReadsToSkip, PassesWhatReadingOneByOneDoesNotShow) {
  std::mt19937 random(20260104);
  const std::string_view pieces[] = {"\n", "\n", "\r", " ", "\t", "\xC2\xA0", "a", "b",
                                     "A",  "c",  "d",  "Z", "x",  "y",        "ab"};
  const read_filter filter = test_filter();
  const read_filter every = showing_every_read();
  for (int sample = 0; sample < 2000; ++sample) {
    std::string text;
    const auto length = random() % 400;
    const auto noise = 1 + random() % 30;  // one piece in `noise` is from the list
    while (text.size() < length) {
      text += random() % noise == 0 ? std::string(pieces[random() % std::size(pieces)])
                                    : std::string(1, static_cast<char>('e' + random() % 20));
    }
    for (const std::size_t read_length : {1u, 2u, 3u, 4u, 63u, 64u, 65u, 126u}) {
      for (const read_filter* shown : {&filter, &every}) {
        const reads_passed fast = unshown_reads_to_skip(text, 'Z', *shown, read_length);
        const reads_passed plain = unshown_read_by_read(text, 'Z', *shown, read_length);
        ASSERT_EQ(fast.size, plain.size) << read_length << ": " << testing::PrintToString(text);
        ASSERT_EQ(fast.line_feeds, plain.line_feeds);
        ASSERT_EQ(fast.after_last_feed, plain.after_last_feed);
      }
    }
  }
}
