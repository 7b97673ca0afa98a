/*
 * Checks what a sheet's listing says of values that are missing, misplaced or cannot be read. Most
 * cases start from the example sheet, change a line or two, and state the expected state, line,
 * column and findings of one value; a table loop passes each case to expect_listed. Where the
 * wording matters too, a test lists the edited text with listing_of, picks one finding through
 * finding_about and compares its sentence from finding_words. Lines count from 1 and columns from
 * 0, and a finding's last column is included in its span.
 */
#include "sheet/value_findings.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sheet/conversion.hpp"
#include "support/example_sheet.hpp"
#include "support/listing_of.hpp"

using enum finding_kind;

namespace {

// The example with each line numbered written as its text.
std::function<std::string(sheet_lines)> with_lines(
    std::vector<std::pair<std::size_t, std::string>> texts) {
  // The texts are captured by value because the returned function outlives this call's parameter.
  // The lines come in by value too, so an edit touches only its own copy and a case can be run
  // again.
  return [texts](sheet_lines lines) {
    for (const auto& [number, text] : texts) {
      line(lines, number) = text;
    }
    return joined(lines);
  };
}

// The one finding of `kind` about `value`.
const finding& finding_about(const sheet_listing& listing, const listed_value& value,
                             finding_kind kind) {
  // A value holds indices into the listing's findings, not the findings themselves, so both
  // arguments must come from the same listing. The first match wins where a kind occurs twice. The
  // result refers into the listing, which must therefore be a named object that outlives it.
  for (const std::uint16_t index : value.findings) {
    if (listing.findings.at(index).kind == kind) {
      return listing.findings.at(index);
    }
  }
  // ADD_FAILURE marks the test failed but does not leave the function, so something must still be
  // returned; the static object keeps that reference valid after the return.
  ADD_FAILURE() << "no " << check_texts::text_of(kind).key;
  static const finding none;
  return none;
}

// The wings text has 14 characters, so its line ends before column 23, where the gears are read,
// and column 55, where the brake is. In the other text the gears with their label fill columns 0
// to 23 and the brake with its label 27 to 43, the spans expected below.
const std::string short_wings = "Wings: 14F/11R";
const std::string gears_apart = "Gears: 13,17,21,25,28,31   Brake bal:   56.5";

}  // namespace

// The gears, or the brake, written on a line of their own beside the wings
// line are named where they are written, the nearest line not blank above
// or below; a line that holds no such item, or one that does beside gears
// read as written, changes nothing.
TEST(ValueFindings, NamesAnItemWrittenApartFromTheWingsLine) {
  // In the third case 14 characters and 41 spaces put "56.5" at column 55. Gear 0 can take its
  // "56" across the blanks, which leaves gear 1 at the point in column 57.
  const line_case cases[] = {
      {"the gears and the brake below",
       with_lines({{5, short_wings}, {6, gears_apart}}),
       "Gears",
       0,
       value_state::unreadable,
       5,
       23,
       {{written_apart, 6, 0, 23}}},
      {"the brake below the gears",
       with_lines({{5, short_wings}, {6, gears_apart}}),
       "Brake",
       0,
       value_state::unreadable,
       5,
       55,
       {{written_apart, 6, 27, 43}}},
      {"the gears below, gear 1 taking the brake",
       with_lines(
           {{5, short_wings + std::string(41, ' ') + "56.5"}, {6, "Gears: 13,17,21,25,28,31"}}),
       "Gears",
       1,
       value_state::unreadable,
       5,
       57,
       {{written_apart, 6, 0, 23}}},
      {"the gears above, a blank line between, in lower case",
       with_lines({{3, "  gears\t13, 17, 21, 25, 28, 31"}, {5, "Wings: 14F/11R  Brake bal: 56.5"}}),
       "Gears",
       0,
       value_state::unreadable,
       5,
       23,
       {{written_apart, 3, 2, 29}}},
      {"a line between the wings and the gears",
       [](sheet_lines lines) {
         line(lines, 5) = short_wings;
         lines.insert(lines.begin() + 5, {"Notes: none", "Gears: 13,17,21,25,28,31"});
         return joined(lines);
       },
       "Gears",
       0,
       value_state::unreadable,
       5,
       23,
       {{missing, 5, 23, 23}}},
      {"words below, but no gears",
       with_lines({{5, short_wings}, {6, "Gears: as last week, 2 laps"}}),
       "Gears",
       0,
       value_state::unreadable,
       5,
       23,
       {{missing, 5, 23, 23}}},
      {"the brake's name before a number is no gear's",
       with_lines({{5, short_wings}, {6, "Gears, brake: 56.5"}}),
       "Gears",
       0,
       value_state::unreadable,
       5,
       23,
       {{missing, 5, 23, 23}}},
      {"but the brake's",
       with_lines({{5, short_wings}, {6, "Gears, brake: 56.5"}}),
       "Brake",
       0,
       value_state::unreadable,
       5,
       55,
       {{written_apart, 6, 7, 17}}},
      {"the gears read, and a note of gears below",
       with_lines({{6, "Gears: 13,17 for the hairpin"}}),
       "Gears",
       0,
       value_state::held,
       5,
       23,
       {}},
  };
  for (const line_case& test : cases) {
    expect_listed(test);
  }
  // It says where the read looks, and points there too.
  const std::string sheet =
      with_lines({{5, short_wings}, {6, gears_apart}})(lines_of(example_sheet()));
  const listed_sheet listing = listing_of(sheet);
  const finding& apart = finding_about(listing, value_of(listing, "Gears"), written_apart);
  EXPECT_EQ(finding_words(apart),
            "the read of the gears begins at column 23 of line 5, the \"Wings:\" line, not on "
            "line 6");
  // The second place is a single column, so first and last are equal. Its offset counts from the
  // start of the whole sheet: the start of the wings line plus 23, even though that line holds
  // only 14 characters.
  EXPECT_EQ(apart.also,
            (text_span{.line = 5, .first = 23, .last = 23, .offset = sheet.find("Wings:") + 23}));
  EXPECT_EQ(finding_words(finding_about(listing, value_of(listing, "Brake"), written_apart)),
            "the read of the brake begins at column 55 of line 5, the \"Wings:\" line, not on "
            "line 6");
}

// A value after one that cannot be read stays unread, as the conversion
// leaves it, but is judged as written, so that one check shows both slips.
TEST(ValueFindings, JudgesTheValueAfterOneThatCannotBeRead) {
  // The findings of a right value begin with the left value's, the reason it was not reached. The
  // long line ends at column 125 because one read takes at most 126 characters. In the last case
  // "1125" fills columns 54 to 57, so a read from column 55 would give 125.
  const line_case cases[] = {
      {"a right value read as written",
       with_lines({{9, "Fast bump                x                             12"}}),
       "Front Fast Bump",
       1,
       value_state::unreached,
       9,
       55,
       {{not_a_number, 9, 25, 25}, {would_read, 9, 55, 56}}},
      {"a right value the file would not keep",
       with_lines({{9, "Fast bump                x                             300"}}),
       "Front Fast Bump",
       1,
       value_state::unreached,
       9,
       55,
       {{not_a_number, 9, 25, 25}, {out_of_range, 9, 55, 57}, {would_read, 9, 55, 57}}},
      {"a right value that cannot be read either",
       with_lines({{9, "Fast bump                x                             y"}}),
       "Front Fast Bump",
       1,
       value_state::unreached,
       9,
       55,
       {{not_a_number, 9, 25, 25}, {not_a_number, 9, 55, 55}}},
      {"a right value not written",
       with_lines({{9, "Fast bump                x"}}),
       "Front Fast Bump",
       1,
       value_state::unreached,
       9,
       55,
       {{not_a_number, 9, 25, 25}, {missing, 9, 55, 55}}},
      {"a right value that a long line cuts",
       with_lines({{9, "Fast bump                x                             12" +
                           std::string(80, 'x')}}),
       "Front Fast Bump",
       1,
       value_state::unreached,
       9,
       55,
       {{not_a_number, 9, 25, 25},
        {long_line, 9, 55, 125},
        {not_read_after_number, 9, 55, 125},
        {would_read, 9, 55, 56}}},
      {"a right value begun before its column",
       with_lines({{22, "Spring rate (lb/in)     x                             1125"}}),
       "Rear Spring Rate",
       1,
       value_state::unreached,
       22,
       55,
       {{not_a_number, 22, 24, 24},
        {starts_before_column, 22, 54, 57},
        {between_values, 22, 55, 57},
        {would_read, 22, 55, 57}}},
  };
  for (const line_case& test : cases) {
    expect_listed(test);
  }
  const std::string sheet =
      with_lines({{9, "Fast bump                x                             12"}})(
          lines_of(example_sheet()));
  const listed_sheet listing = listing_of(sheet);
  EXPECT_EQ(
      finding_words(finding_about(listing, value_of(listing, "Front Fast Bump", 1), would_read)),
      "the right value is not read, since the left value could not be; as written it would "
      "read 12");
  // Judging the right value as written does not change its state: only the left counts as
  // unreadable, and the right as unreached although it would read 12.
  EXPECT_EQ(listing.unreadable, 1u);
  EXPECT_EQ(listing.unreached, 1u);
  // The conversion still stops at the left value.
  EXPECT_EQ(convert_sheet(sheet, "lap.txt").message,
            "Error: Unable to obtain Front Fast Bump information\n");
}

// Where every value from a column on is blank and numbers stand before it,
// each value names its own: the numbers in the values' order, not the
// nearest one for all.
TEST(ValueFindings, GivesEachBlankValueItsOwnEarlyNumber) {
  // In the tab case each tab is one column to the read, so the numbers stand at 12 and 18; with
  // tab stops every eight columns a screen shows them at 25 and 57. On the packers line the
  // anti-roll, at column 40, is the second of three values and so names the second number, "5500"
  // at 16 to 19.
  const line_case cases[] = {
      {"the left of two early numbers",
       with_lines({{9, "Fast bump  1   2"}}),
       "Front Fast Bump",
       0,
       value_state::unreadable,
       9,
       25,
       {{missing_before_column, 9, 11, 11}}},
      {"the right of two early numbers",
       with_lines({{9, "Fast bump  1   2"}}),
       "Front Fast Bump",
       1,
       value_state::unreached,
       9,
       55,
       {{missing_before_column, 9, 11, 11}, {missing_before_column, 9, 15, 15}}},
      {"one early number is the left's",
       with_lines({{9, "Fast bump  1"}}),
       "Front Fast Bump",
       1,
       value_state::unreached,
       9,
       55,
       {{missing_before_column, 9, 11, 11}, {missing, 9, 55, 55}}},
      {"tabs that show both where a screen would have them",
       with_lines({{9, "Fast bump\t\t 1\t\t\t\t 2"}}),
       "Front Fast Bump",
       1,
       value_state::unreached,
       9,
       55,
       {{missing_before_column, 9, 12, 12},
        {missing_before_column, 9, 18, 18},
        {tab_shift, 9, 16, 16}}},
      {"the packers line's three, in their columns' order",
       with_lines({{8, "Packers (mm) 20 5500 22"}}),
       "Front Anti-Roll",
       0,
       value_state::unreadable,
       8,
       40,
       {{missing_before_column, 8, 16, 19}}},
      {"a gear is no brake's",
       with_lines({{5, "Wings: 14F/11R  Gears:  13, 17, 21, 25, 28"}}),
       "Brake",
       0,
       value_state::unreadable,
       5,
       55,
       {{missing, 5, 55, 55}}},
  };
  for (const line_case& test : cases) {
    expect_listed(test);
  }
}

// A wing that is too long is noticed in two ways. The rear "128" still gives a value, 12, with the
// third character left over.
TEST(ValueFindings, SaysAWingTakesTwoCharacters) {
  const listed_sheet rear = listing_of(overwrite(example_sheet(), "Wings:", 6, " 14F/128R"));
  EXPECT_EQ(finding_words(finding_about(rear, value_of(rear, "Wings", 1), number_too_long)),
            "the rear wing reads 12: \"128\" has 3 characters, and a wing takes at most 2");
  // The front wing's extra "0" stands where "F/" must follow, so the read fails at that literal.
  // The finding is therefore looked up under the rear wing, value 1, though its words name the
  // front one.
  const listed_sheet front = listing_of(overwrite(example_sheet(), "Wings:", 6, " 140F/11R"));
  EXPECT_EQ(
      finding_words(finding_about(front, value_of(front, "Wings", 1), literal_after_long_number)),
      "the front wing is \"140\": 3 characters, but a wing takes at most 2 before its "
      "\"F/\"");
}

// A number begun before its column on a line with a tab is said where a
// screen shows it.
TEST(ValueFindings, SaysWhereATabShowsANumberBegunEarly) {
  // The label fills columns 0 to 18, the tab is column 19 and a space column 20, so "1200" starts
  // at 21. On a screen the tab reaches column 24, which makes the number appear at 25, just where
  // the value belongs.
  const listed_sheet listing =
      listing_of(overwrite(example_sheet(), "Spring rate", 0,
                           "Spring rate (lb/in)\t 1200                           1349"));
  EXPECT_EQ(
      finding_words(finding_about(listing, value_of(listing, "Front Spring Rate"), tab_shift)),
      "a tab counts as one column, so what shows at column 25 is column 21");
}
