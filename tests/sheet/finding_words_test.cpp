#include "sheet/finding_words.hpp"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <string_view>

#include "fail/fail.hpp"
#include "sheet/check_texts.hpp"
#include "sheet/findings.hpp"
#include "sheet/items.hpp"

namespace {

finding brake_finding(std::string_view line_text, std::uint64_t column, std::uint64_t first,
                      std::uint64_t last) {
  finding found;
  found.kind = finding_kind::not_read_after_number;
  found.item = &describe(sheet_item::brake);
  found.value = 0;
  found.line = {.text = line_text, .number = 18, .column = column, .offset = 0, .cut = {}};
  found.span = {.line = 18, .first = first, .last = last, .offset = 0};
  found.details = {"the brake", "58", ",5"};
  return found;
}

std::string diagnostic(const finding& found) {
  std::string out;
  append_diagnostic(out, "lap.txt", found);
  return out;
}

}  // namespace

// As compilers say theirs: the place with its column from 1, the line quoted
// and the span underlined.
TEST(FindingWords, SaysAFindingAsCompilersDo) {
  const std::string_view line = "Wings: 30F/28R  Gears:  11, 14, 17, 20, 23, 26 Brake:    58,5\n";
  EXPECT_EQ(diagnostic(brake_finding(line, 0, 57, 60)),
            "lap.txt:18:58: warning: the brake reads 58: the \",5\" after the number is not read\n"
            "   18 | Wings: 30F/28R  Gears:  11, 14, 17, 20, 23, 26 Brake:    58,5\n"
            "      |                                                          ^~~~\n");
}

// The quoted line names its invisible characters, and the underline stands
// under the text as shown; past the line's end it stands where the column
// would be, and a piece of a long line counts from its own first column.
TEST(FindingWords, UnderlinesTheSpanAsTheLineIsShown) {
  const struct {
    const char* name;
    std::string_view line;
    std::uint64_t column;  // the text's first column in its line
    std::uint64_t first;
    std::uint64_t last;
    std::string_view quoted;
    std::string_view underline;
    cut_ends cut{};  // the bytes of a character that the read cut at the text's ends
  } cases[] = {
      {"a tab and a no-break space before it",
       "a\tb\xC2\xA0"
       "58,5\r\n",
       0, 5, 8, "a<tab>b<no-break space>58,5", "                       ^~~~"},
      {"a control byte inside it",
       "x 5\x1B"
       "8\n",
       0, 2, 4, "x 5<0x1B>8", "  ^~~~~~~~"},
      {"UTF-8 before it", "\xC3\xA9t\xC3\xA9 1x\n", 0, 6, 7, "\xC3\xA9t\xC3\xA9 1x", "    ^~"},
      {"past the line's end", "Slow bump   5\n", 0, 25, 25, "Slow bump   5",
       "                         ^"},
      {"the rest of a long line", "tail 7x", 126, 131, 132, "tail 7x", "     ^~"},
      // The scan's columns are bytes: a span that begins or ends inside a
      // character underlines it whole.
      {"a span that begins inside a character",
       "Fast bump \xC3\xA9"
       "1\n",
       0, 11, 12,
       "Fast bump \xC3\xA9"
       "1",
       "          ^~"},
      {"a span that ends inside a character", "x \xE2\x82\xAC!\n", 0, 2, 3, "x \xE2\x82\xAC!",
       "  ^"},
      // A character cut by the read has its bytes named on either side.
      {"the rest of a long line that begins inside a character",
       "\x82\xAC"
       "  5x\xE2",
       126,
       130,
       131,
       "<0x82><0xAC>  5x<0xE2>",
       "              ^~",
       {.before = 2, .after = 1}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    finding found = brake_finding(test.line, test.column, test.first, test.last);
    found.line.cut = test.cut;
    const std::string said = diagnostic(found);
    const std::string number = "   18 | ";
    const std::size_t quote = said.find('\n') + 1;
    EXPECT_EQ(said.substr(quote), number + std::string(test.quoted) + "\n      | " +
                                      std::string(test.underline) + "\n");
  }
}

// A label not found points past the sheet's last line, where there is no
// line to quote.
TEST(FindingWords, QuotesNoLineAtTheSheetsEnd) {
  finding found;
  found.kind = finding_kind::label_not_found;
  found.line = {.text = "", .number = 27, .column = 0, .offset = 900, .cut = {}};
  found.span = {.line = 27, .first = 0, .last = 0, .offset = 900};
  found.details = {"Wings:"};
  EXPECT_EQ(diagnostic(found),
            "lap.txt:27:1: error: the sheet ends before a line that begins \"Wings:\"\n");
}

// Sheet text in a finding is quoted with its invisible characters named;
// other details stand as they are.
TEST(FindingWords, QuotesOnlyTheSheetsText) {
  finding found = brake_finding("", 0, 0, 0);
  found.details = {"the brake", "58", "\xC2\xA0lb\t"};
  EXPECT_EQ(finding_words(found),
            "the brake reads 58: the \"<no-break space>lb<tab>\" after the number is not read");
}

TEST(FindingWords, NamesEachKindOnceInTheDocument) {
  std::set<std::string_view> keys;
  for (const check_texts::finding_text& text : check_texts::finding_texts) {
    EXPECT_TRUE(keys.insert(text.key).second) << text.key;
  }
}

// The values' words, made when compiled, are the item table's names made as
// every message is.
TEST(FindingWords, NamesEachValueAsItsMessageWould) {
  for (const item_description& item : sheet_items) {
    for (std::size_t index = 0; index < item.values; ++index) {
      EXPECT_EQ(value_words(item, index),
                message_text(item.value_name, std::span(item.labels).subspan(index, 1)))
          << item.name << " " << index;
    }
  }
}
