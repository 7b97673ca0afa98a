#include "sheet/listing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/conversion.hpp"
#include "support/example_sheet.hpp"
#include "support/listing_of.hpp"
#include "support/sheet_line.hpp"

using enum finding_kind;

TEST(SheetListing, ShowsTheExampleSheetAsTheFileHoldsIt) {
  const sheet_conversion conversion = convert_sheet(example_sheet(), "belgium.txt");
  ASSERT_TRUE(conversion.ok);
  const sheet_listing listing = list_items(conversion.trace);

  // Every item of the walk, in the sheet's order, with its values' labels.
  std::vector<std::string> names;
  for (const listed_item& item : listing.items) {
    std::string name(item.item->name);
    for (const listed_value& value : item.values) {
      name += value.label.empty() ? "" : " " + std::string(value.label);
    }
    names.push_back(name);
  }
  const std::vector<std::string> expected_names{
      "Circuit",
      "Wings front rear",
      "Gears 1 2 3 4 5 6",
      "Brake",
      "Front Anti-Roll",
      "Front Packers left right",
      "Front Fast Bump left right",
      "Front Fast Rebound left right",
      "Front Slow Bump left right",
      "Front Slow Rebound left right",
      "Front Spring Rate left right",
      "Front Ride Height left right",
      "Rear Packers left right",
      "Rear Fast Bump left right",
      "Rear Fast Rebound left right",
      "Rear Slow Bump left right",
      "Rear Slow Rebound left right",
      "Rear Spring Rate left right",
      "Rear Ride Height left right",
      "Rear Anti-Roll",
  };
  EXPECT_EQ(names, expected_names);
  // The example holds every value as written, so that a sheet made from it
  // starts with no marks.
  EXPECT_EQ(marked_values(listing), std::vector<std::string>{});
  EXPECT_EQ(listing.findings.size(), 0u);
  EXPECT_EQ(listing.marked, 0u);
  EXPECT_EQ(listing.unreadable, 0u);

  struct shown {
    std::string_view item;
    std::size_t index;
    std::size_t column;
    std::string_view written;
    std::string_view means;
    unsigned stored;
  };
  const shown cases[] = {
      {"Circuit", 0, 9, "Belgium", "Belgium", 10},
      // A pattern's own characters are not shown with the number.
      {"Wings", 0, 7, "14", "14", 14},
      {"Wings", 1, 11, "11", "11", 11},
      {"Gears", 0, 23, "13", "13", 13},
      {"Gears", 5, 38, "31", "31", 31},
      {"Brake", 0, 56, "56.5", "56.5", 52},
      {"Front Anti-Roll", 0, 40, "5500", "5500", 7},
      {"Front Packers", 1, 55, "22", "22", 22},
      {"Front Spring Rate", 1, 55, "1340", "1340", 134},
      {"Front Ride Height", 1, 55, "27", "27", 54},
      {"Rear Ride Height", 0, 24, "62", "62", 124},
      {"Rear Anti-Roll", 0, 41, "750", "750", 8},
  };
  for (const shown& test : cases) {
    SCOPED_TRACE(test.item);
    const listed_value& value = value_of(listing, test.item, test.index);
    EXPECT_EQ(value.column, test.column);
    EXPECT_EQ(value.written, test.written);
    EXPECT_EQ(value.means, test.means);
    EXPECT_EQ(value.stored, test.stored);
  }
  // What is shown as stored is what the file holds.
  EXPECT_EQ(value_of(listing, "Front Packers", 0).stored, conversion.file[50]);
  EXPECT_EQ(value_of(listing, "Rear Ride Height", 1).stored, conversion.file[73]);
  // The lines are the sheet's own.
  EXPECT_TRUE(listing.items[0].line_found);
  EXPECT_EQ(listing.items[0].line_number, 2u);
}

// Each kind of text that is not read as written, front and rear, left and
// right, at the edges of its blank; and each value the item's rule does not
// keep. Every case is marked with exactly its reason, and nothing else on the
// sheet changes.
TEST(SheetListing, MarksEachValueNotReadAsWritten) {
  struct mark_case {
    std::string_view name;
    std::string_view start;
    std::size_t column;
    std::string_view text;
    int nth;
    std::string_view item;
    std::size_t index;
    unsigned stored;
    std::vector<found_at> findings;  // the warnings about it; none: held as written
  };
  const mark_case cases[] = {
      // Characters stuck to the number.
      {"letter O for a zero",
       "Fast bump",
       25,
       "1O",
       0,
       "Front Fast Bump",
       0,
       1,
       {{not_read_after_number, 9, 25, 26}}},
      {"letter l in the digits",
       "Fast rebound",
       55,
       "3l1",
       1,
       "Rear Fast Rebound",
       1,
       3,
       {{not_read_after_number, 19, 55, 57}}},
      {"the template's underscore left behind",
       "Slow bump",
       25,
       "5_",
       1,
       "Rear Slow Bump",
       0,
       5,
       {{not_read_after_number, 20, 25, 26}}},
      {"a unit after a real",
       "Ride height",
       55,
       "56.5x",
       0,
       "Front Ride Height",
       1,
       112,
       {{not_read_after_number, 14, 55, 59}, {between_values, 14, 55, 58}}},
      {"a unit stuck to the number",
       "Packers (mm)",
       25,
       "75mm",
       1,
       "Rear Packers",
       0,
       75,
       {{not_read_after_number, 17, 25, 28}}},
      {"a thousands comma",
       "Spring rate",
       24,
       "1,200",
       0,
       "Front Spring Rate",
       0,
       0,
       {{not_read_after_number, 13, 24, 28}, {between_values, 13, 24, 24}}},
      {"a gear's letter",
       "Wings:",
       38,
       "31x",
       0,
       "Gears",
       5,
       31,
       {{not_read_after_number, 5, 38, 40}}},
      {"a second point in the brake",
       "Wings:",
       55,
       "56.5.1",
       0,
       "Brake",
       0,
       52,
       {{not_read_after_number, 5, 55, 60}}},
      {"a letter in the spring rate",
       "Spring rate",
       24,
       "145O",
       1,
       "Rear Spring Rate",
       0,
       14,
       {{not_read_after_number, 22, 24, 27}, {between_values, 22, 24, 26}}},
      // A fraction where the item takes whole numbers.
      {"a fraction in a bump",
       "Slow bump",
       55,
       "7.5",
       0,
       "Front Slow Bump",
       1,
       7,
       {{takes_whole_numbers, 11, 55, 57}}},
      // What a pattern leaves of its text.
      {"three digits of rear wing",
       "Wings:",
       6,
       " 14F/123R",
       0,
       "Wings",
       1,
       12,
       {{number_too_long, 5, 11, 14}}},
      {"a rear wing's sign and two digits",
       "Wings:",
       6,
       " 14F/-12R",
       0,
       "Wings",
       1,
       255,
       {{number_too_long, 5, 11, 14}, {out_of_range, 5, 11, 12}}},
      {"a letter after a rear wing of two digits",
       "Wings:",
       6,
       " 14F/12x ",
       0,
       "Wings",
       1,
       12,
       {{not_read_after_number, 5, 11, 13}}},
      {"the rear wing's R may be left out", "Wings:", 6, " 14F/11 ", 0, "Wings", 1, 11, {}},
      // A number written starting before its column.
      {"a spring rate a column early",
       "Spring rate",
       23,
       "1200 ",
       0,
       "Front Spring Rate",
       0,
       20,
       {{starts_before_column, 13, 23, 26}}},
      {"a packer two columns early",
       "Packers (mm)",
       53,
       "120  ",
       1,
       "Rear Packers",
       1,
       0,
       {{starts_before_column, 17, 53, 55}}},
      // A blank that took the next value's number: at the edge of the blank,
      // a number just before the next value's column is the blank's own.
      {"left ride height blank",
       "Ride height",
       24,
       "     ",
       1,
       "Rear Ride Height",
       0,
       126,
       {{blank_took_other, 23, 24, 24}}},
      {"left ride height at the blank's end",
       "Ride height",
       24,
       "                            63",
       1,
       "Rear Ride Height",
       0,
       126,
       {}},
      {"left packer blank takes the anti-roll",
       "Packers (mm)",
       25,
       "  ",
       0,
       "Front Packers",
       0,
       124,
       {{blank_took_other, 8, 25, 25}, {out_of_range, 8, 40, 43}}},
      {"anti-roll blank takes the right packer",
       "Packers (mm)",
       40,
       "    ",
       0,
       "Front Anti-Roll",
       0,
       0,
       {{blank_took_other, 8, 40, 40}, {not_a_stiffness, 8, 55, 56}}},
      // What the item's rule does not keep.
      {"circuit not in the list",
       "Circuit:",
       9,
       "Zolder ",
       0,
       "Circuit",
       0,
       0,
       {{no_circuit, 2, 9, 14}}},
      {"the list's first circuit", "Circuit:", 9, "Brazil ", 0, "Circuit", 0, 0, {}},
      {"negative wing", "Wings:", 7, "-5", 0, "Wings", 0, 251, {{out_of_range, 5, 7, 8}}},
      {"gear of a byte", "Wings:", 38, "255", 0, "Gears", 5, 255, {}},
      {"gear beyond a byte", "Wings:", 38, "256", 0, "Gears", 5, 0, {{out_of_range, 5, 38, 40}}},
      {"largest brake a byte holds", "Wings:", 55, "81.875", 0, "Brake", 0, 255, {}},
      {"brake of 50", "Wings:", 55, "50    ", 0, "Brake", 0, 0, {}},
      {"brake below 50", "Wings:", 55, "45    ", 0, "Brake", 0, 0, {{out_of_range, 5, 55, 56}}},
      {"brake between two steps",
       "Wings:",
       55,
       "56.3  ",
       0,
       "Brake",
       0,
       50,
       {{between_values, 5, 55, 58}}},
      {"brake beyond a byte",
       "Wings:",
       55,
       "82.5  ",
       0,
       "Brake",
       0,
       4,
       {{out_of_range, 5, 55, 58}}},
      {"stiffness not in the table",
       "Packers (mm)",
       40,
       "600 ",
       0,
       "Front Anti-Roll",
       0,
       0,
       {{not_a_stiffness, 8, 40, 42}}},
      {"the table's first stiffness", "Packers (mm)", 40, "0   ", 0, "Front Anti-Roll", 0, 0, {}},
      {"rear stiffness not in the table",
       "Anti-roll bar",
       41,
       "75 ",
       0,
       "Rear Anti-Roll",
       0,
       0,
       {{not_a_stiffness, 24, 41, 42}}},
      {"packer beyond a byte",
       "Packers (mm)",
       55,
       "300",
       1,
       "Rear Packers",
       1,
       44,
       {{out_of_range, 17, 55, 57}}},
      {"negative slow rebound",
       "Slow rebound",
       25,
       "-9",
       0,
       "Front Slow Rebound",
       0,
       247,
       {{out_of_range, 12, 25, 26}}},
      {"spring rate a byte holds", "Spring rate", 55, "2550", 0, "Front Spring Rate", 1, 255, {}},
      {"spring rate beyond a byte",
       "Spring rate",
       55,
       "2560",
       0,
       "Front Spring Rate",
       1,
       0,
       {{out_of_range, 13, 55, 58}}},
      {"negative spring rate below ten",
       "Spring rate",
       24,
       "-9  ",
       1,
       "Rear Spring Rate",
       0,
       0,
       {{out_of_range, 22, 24, 25}}},
      {"negative spring rate",
       "Spring rate",
       24,
       "-15 ",
       1,
       "Rear Spring Rate",
       0,
       255,
       {{out_of_range, 22, 24, 26}}},
      {"ride height a byte holds", "Ride height", 24, "127  ", 0, "Front Ride Height", 0, 254, {}},
      {"ride height beyond a byte once doubled",
       "Ride height",
       24,
       "128.5",
       0,
       "Front Ride Height",
       0,
       0,
       {{out_of_range, 14, 24, 28}}},
      {"negative ride height",
       "Ride height",
       55,
       "-1 ",
       1,
       "Rear Ride Height",
       1,
       254,
       {{out_of_range, 23, 55, 56}}},
  };
  for (const mark_case& test : cases) {
    SCOPED_TRACE(test.name);
    const listed_sheet listing =
        listing_of(overwrite(example_sheet(), test.start, test.column, test.text, test.nth));
    const listed_value& value = value_of(listing, test.item, test.index);
    EXPECT_EQ(value.stored, test.stored);
    EXPECT_EQ(value.state, test.findings.empty() ? value_state::held : value_state::marked);
    EXPECT_EQ(findings_about(listing, value), test.findings);
    // Nothing else is marked: the example itself marks nothing.
    const std::string name = std::string(test.item) + " " + std::string(value.label);
    std::vector<std::string> others = marked_values(listing);
    std::erase(others, name);
    EXPECT_EQ(others, std::vector<std::string>{});
  }
}

// A character nobody sees is named wherever the listing shows it, and its
// reason says what it did; a tab that moved a number into another value's
// place marks the value that took it.
TEST(SheetListing, NamesInvisibleCharactersAndWhatTheyDid) {
  const auto with_line = [](std::size_t number, std::string text) {
    return [number, text](sheet_lines lines) {
      line(lines, number) = text;
      return joined(lines);
    };
  };
  const std::string tabbed = "Spring rate (lb/in)\t1200\t\t\t\t1349";
  const line_case cases[] = {
      {"a tab moved the right value's number into the left's blank",
       with_line(13, tabbed),
       "Front Spring Rate",
       0,
       value_state::marked,
       13,
       28,
       {{blank_shows_other, 13, 24, 24}, {between_values, 13, 28, 31}, {tab_shift, 13, 20, 20}}},
      {"and the right value is missing",
       with_line(13, tabbed),
       "Front Spring Rate",
       1,
       value_state::unreadable,
       13,
       55,
       {{missing, 13, 55, 55}, {tab_shift, 13, 27, 27}}},
      {"a number begun before its column, where a screen shows it",
       with_line(13, "Spring rate (lb/in)\t 1200                           1349"),
       "Front Spring Rate",
       0,
       value_state::marked,
       13,
       21,
       {{starts_before_column, 13, 21, 24}, {tab_shift, 13, 21, 21}}},
      {"and the right value, a column early on the screen too",
       with_line(13, "Spring rate (lb/in)\t 1200                           1349"),
       "Front Spring Rate",
       1,
       value_state::marked,
       13,
       52,
       {{starts_before_column, 13, 52, 55}, {between_values, 13, 55, 55}, {tab_shift, 13, 52, 52}}},
      {"a no-break space before a note",
       with_line(13, "Spring rate (lb/in)     1200                           1250\xC2\xA0lb"),
       "Front Spring Rate",
       1,
       value_state::marked,
       13,
       55,
       {{not_read_after_number, 13, 55, 62}, {no_break_space_not_space, 13, 59, 60}}},
      {"a no-break space of a one-byte encoding",
       with_line(22, "Spring rate (lb/in)     1010\xA0lb"),
       "Rear Spring Rate",
       0,
       value_state::marked,
       22,
       24,
       {{not_read_after_number, 22, 24, 30}, {no_break_space_not_space, 22, 28, 28}}},
      {"a no-break space before the number",
       with_line(9,
                 "Fast bump                \xC2\xA0"
                 "1                           2"),
       "Front Fast Bump",
       0,
       value_state::unreadable,
       9,
       25,
       {{not_a_number, 9, 25, 27}, {no_break_space_not_space, 9, 25, 26}}},
      {"Ctrl-Z after a number",
       with_line(12, "Slow rebound             9\x1A"),
       "Front Slow Rebound",
       0,
       value_state::marked,
       12,
       25,
       {{not_read_after_number, 12, 25, 26}, {ctrl_z_is_text, 12, 26, 26}}},
      {"a zero-width space inside the circuit's name",
       with_line(2,
                 "Circuit: Mon\xE2\x80\x8B"
                 "aco"),
       "Circuit",
       0,
       value_state::marked,
       2,
       9,
       {{no_circuit, 2, 9, 17}, {format_is_text, 2, 12, 14}}},
      {"a carriage return inside the line",
       with_line(10, "Fast rebound             3\r4"),
       "Front Fast Rebound",
       1,
       value_state::unreadable,
       10,
       55,
       {{missing_before_column, 10, 27, 27}, {return_inside_line, 10, 26, 26}}},
  };
  for (const line_case& test : cases) {
    expect_listed(test);
  }
}

// The scan counts a byte as a column, so a value's column may fall inside a
// character of several bytes: the read begins with the end of it, which
// is shown by its bytes' codes, and a note shows the character whole.
TEST(SheetListing, NamesTheBytesOfACharacterAColumnCuts) {
  const struct {
    const char* name;
    std::string_view line;  // the front fast bump's
    std::string_view there;
    std::string_view note;
  } cases[] = {
      {"an \"\xC3\xA9\" whose second byte is column 25",
       "Fast bump               \xC3\xA9"
       "1                             2",
       "column 25 holds \"<0xA9>1\"",
       "\"\xC3\xA9\" takes columns 24 to 25, one for each of its bytes, and a read begins at "
       "column 25, inside it"},
      // The A0 that ends it is no no-break space.
      {"an \"\xC3\xA0\" whose second byte is column 25",
       "Fast bump               \xC3\xA0"
       "1                             2",
       "column 25 holds \"<0xA0>1\"",
       "\"\xC3\xA0\" takes columns 24 to 25, one for each of its bytes, and a read begins at "
       "column 25, inside it"},
      {"a \"\xE2\x82\xAC\" whose last two bytes are columns 25 and 26",
       "Fast bump               \xE2\x82\xAC"
       "1                            2",
       "column 25 holds \"<0x82><0xAC>1\"",
       "\"\xE2\x82\xAC\" takes columns 24 to 26, one for each of its bytes, and a read begins "
       "at column 25, inside it"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    sheet_lines lines = lines_of(example_sheet());
    line(lines, 9) = test.line;
    const listed_sheet listing = listing_of(joined(lines));
    const listed_value& bump = value_of(listing, "Front Fast Bump");
    EXPECT_EQ(bump.state, value_state::unreadable);
    const std::vector<found_at> found = findings_about(listing, bump, with_notes::yes);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].kind, not_a_number);
    EXPECT_EQ(found[1], (found_at{cut_character, 9, 25, 25}));
    EXPECT_EQ(finding_words(listing.findings.at(bump.findings[0])),
              "the left value must be a number: " + std::string(test.there));
    EXPECT_EQ(finding_words(listing.findings.at(bump.findings[1])), test.note);
    // The row's text as written shows the same bytes.
    EXPECT_EQ("column 25 holds " + quoted_text(bump.written, bump.written_cut), test.there);
  }
}

// Where a read stops at a character that only looks like one the scan
// reads, or at a curly quotation mark, a note says what it is.
TEST(SheetListing, NamesACharacterThatLooksLikeOneTheScanReads) {
  const auto with_line = [](std::size_t number, std::string text) {
    return [number, text](sheet_lines lines) {
      line(lines, number) = text;
      return joined(lines);
    };
  };
  const line_case cases[] = {
      {"a minus sign",
       with_line(9,
                 "Fast bump                \xE2\x88\x92"
                 "1                           2"),
       "Front Fast Bump",
       0,
       value_state::unreadable,
       9,
       25,
       {{not_a_number, 9, 25, 28}, {look_alike, 9, 25, 27}}},
      {"an en dash between two numbers",
       with_line(10,
                 "Fast rebound             3\xE2\x80\x93"
                 "4                           4"),
       "Front Fast Rebound",
       0,
       value_state::marked,
       10,
       25,
       {{not_read_after_number, 10, 25, 29}, {look_alike, 10, 26, 28}}},
      {"a fullwidth digit after a sign",
       with_line(11,
                 "Slow bump                -\xEF\xBC\x95"
                 "                           6"),
       "Front Slow Bump",
       0,
       value_state::unreadable,
       11,
       25,
       {{not_a_number, 11, 25, 28}, {look_alike, 11, 26, 28}}},
      {"a fullwidth comma between two gears",
       with_line(5,
                 "Wings: 14F/11R  Gears: 13\xEF\xBC\x8C"
                 "17,21,25,28,31 Brake bal:  56.5"),
       "Gears",
       1,
       value_state::unreadable,
       5,
       25,
       {{literal_not_after_digits, 5, 25, 27}, {look_alike, 5, 25, 27}}},
      {"a curly quotation mark",
       with_line(5,
                 "Wings: 14F/11R  Gears: 13,17,21,25,28,31   Brake bal:   \xE2\x80\x9C"
                 "56.5\xE2\x80\x9D"),
       "Brake",
       0,
       value_state::unreadable,
       5,
       56,
       {{not_a_number, 5, 56, 65}, {quotation_mark, 5, 56, 58}}},
      // A dash that stands apart from the number, as a note does, is no
      // part of its read.
      {"a dash after a space",
       with_line(10, "Fast rebound             3 \xE2\x80\x93 soft"),
       "Front Fast Rebound",
       0,
       value_state::held,
       10,
       25,
       {}},
  };
  for (const line_case& test : cases) {
    expect_listed(test);
  }
  const listed_sheet minus = listing_of(cases[0].edit(lines_of(example_sheet())));
  const listed_value& bump = value_of(minus, "Front Fast Bump");
  EXPECT_EQ(finding_words(minus.findings.at(bump.findings.at(1))),
            "the \"\xE2\x88\x92\" is a minus sign (U+2212), not the \"-\" that the scan reads");
  const listed_sheet quoted = listing_of(cases[4].edit(lines_of(example_sheet())));
  const listed_value& brake = value_of(quoted, "Brake");
  EXPECT_EQ(finding_words(quoted.findings.at(brake.findings.at(1))),
            "the \"\xE2\x80\x9C\" is a left double quotation mark (U+201C): the scan reads no "
            "quotation marks");
}

// A value written wholly before its column is named where the scan finds
// nothing; a number of another value is not.
TEST(SheetListing, NamesANumberWrittenBeforeItsColumn) {
  const line_case cases[] = {
      {"a right value two columns early",
       [](sheet_lines lines) {
         line(lines, 19).resize(50);
         line(lines, 19) += "19";
         return joined(lines);
       },
       "Rear Fast Rebound",
       1,
       value_state::unreadable,
       19,
       55,
       {{missing_before_column, 19, 50, 51}}},
      {"a left value three columns early, and the read takes the right's",
       [](sheet_lines lines) {
         line(lines, 9) = "Fast bump             40                              42";
         return joined(lines);
       },
       "Front Fast Bump",
       0,
       value_state::marked,
       9,
       54,
       {{early_number_took_other, 9, 22, 23}}},
      {"the anti-roll's number is its own",
       [](sheet_lines lines) {
         line(lines, 8).resize(44);
         return joined(lines);
       },
       "Front Packers",
       1,
       value_state::unreadable,
       8,
       55,
       {{missing, 8, 55, 55}}},
      {"the left value's number is its own",
       [](sheet_lines lines) {
         line(lines, 11).resize(27);
         return joined(lines);
       },
       "Front Slow Bump",
       1,
       value_state::unreadable,
       11,
       55,
       {{missing, 11, 55, 55}}},
  };
  for (const line_case& test : cases) {
    expect_listed(test);
  }
}

// A pattern that fails at a value marks that value, not the one before it,
// whatever stands where the pattern's character was due.
TEST(SheetListing, MarksOnlyTheValueAPatternFailsAt) {
  const struct {
    std::string_view text;
    std::size_t column;
    std::string_view item;
    std::size_t failed;  // the value that cannot be read; the one before it is held
    std::string_view before;
    found_at finding;
  } cases[] = {
      {" 12F//9R", 6, "Wings", 1, "12", {not_a_number, 5, 11, 13}},
      {"14;17;21;25;28;31", 23, "Gears", 1, "14", {literal_not_after_digits, 5, 25, 25}},
      {" 12F-9R ", 6, "Wings", 1, "12", {literal_not_after_digits, 5, 10, 10}},
      {" 12R/9F ", 6, "Wings", 1, "12", {literal_not_after_digits, 5, 9, 9}},
      {" 12f/9r ", 6, "Wings", 1, "12", {literal_not_after_digits, 5, 9, 9}},
      {std::string_view(" 39F\0/14R", 9),
       6,
       "Wings",
       1,
       "39",
       {literal_not_after_digits, 5, 10, 10}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.text));
    const listed_sheet listing =
        listing_of(overwrite(example_sheet(), "Wings:", test.column, test.text));
    const listed_value& before = value_of(listing, test.item, test.failed - 1);
    EXPECT_EQ(before.state, value_state::held);
    EXPECT_EQ(before.written, test.before);
    const listed_value& failed = value_of(listing, test.item, test.failed);
    EXPECT_EQ(failed.state, value_state::unreadable);
    EXPECT_EQ(findings_about(listing, failed), std::vector<found_at>{test.finding});
  }
}

// Words after a space are a note, and stay unmarked.
TEST(SheetListing, LeavesANoteAfterTheValueUnmarked) {
  const listed_sheet listing =
      listing_of(overwrite(example_sheet(), "Spring rate", 24, "1200 lb/in ", 1));
  EXPECT_EQ(value_of(listing, "Rear Spring Rate").state, value_state::held);
  EXPECT_EQ(value_of(listing, "Rear Spring Rate").written, "1200");
}

TEST(SheetListing, ReadsEachStepsLineAsTheWalkDid) {
  // A line longer than a read is read in pieces; the sheet below ends inside
  // the rear block, so that its last steps scan the last line again.
  std::string sheet = "Circuit: " + std::string(120, '.') + "Monaco\n";
  sheet += sheet_line({{0, "Wings: 10F/12R"}, {23, "13,17,21,25,28,31"}, {55, "60"}});
  sheet += sheet_line({{0, "Packers (mm)"}, {25, "1"}, {40, "500"}, {55, "2"}});
  for (int item = 0; item < 6; ++item) {
    sheet += sheet_line({{0, "Item"}, {25, "300"}, {55, "4"}});
  }
  sheet += sheet_line({{0, "Packers (mm)"}, {25, "5"}, {55, "6"}});
  const listed_sheet listing = listing_of(sheet);

  // The name is on the circuit line's second piece, not on the line read.
  EXPECT_EQ(value_of(listing, "Circuit").state, value_state::marked);
  // The front items read 300, beyond a byte, from their own lines.
  EXPECT_EQ(value_of(listing, "Front Fast Bump").written, "300");
  EXPECT_EQ(value_of(listing, "Front Ride Height").stored, 88u);
  // The rear items and the rear anti-roll all read the rear packers line.
  EXPECT_EQ(value_of(listing, "Rear Ride Height", 1).written, "6");
  EXPECT_EQ(value_of(listing, "Rear Anti-Roll").written, "6");
  EXPECT_EQ(value_of(listing, "Rear Anti-Roll").state, value_state::marked);
}

// A circuit not in the list is hinted where a person would take it for one
// that is: another case or spacing, or one letter off; another language's
// name gets no guess.
TEST(SheetListing, HintsACircuitNearlyNamed) {
  const struct {
    std::string_view written;
    std::string_view hinted;  // "": no hint
  } cases[] = {
      {"monaco", "Monaco"},  {"MONACO", "Monaco"}, {"San  Marino", "San Marino"},
      {"Monacco", "Monaco"}, {"Monac", "Monaco"},  {"Great Brtain GP", "Great Britain"},
      {"Kanada", ""},        {"Belgien", ""},      {"Zolder", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.written));
    const listed_sheet listing = listing_of(
        overwrite(example_sheet(), "Circuit:", 9, std::string(test.written) + "       "));
    const listed_value& circuit = value_of(listing, "Circuit");
    EXPECT_EQ(circuit.state, value_state::marked);
    std::string hinted;
    for (const std::uint16_t index : circuit.findings) {
      const finding& found = listing.findings.at(index);
      if (found.kind == near_circuit) {
        hinted = found.details[1];
        EXPECT_EQ(found.details[0], test.written);
      }
    }
    EXPECT_EQ(hinted, test.hinted);
  }
}

TEST(SheetListing, MarksACircuitLineThatNamesTwo) {
  const listed_sheet listing =
      listing_of(overwrite(example_sheet(), "Circuit:", 9, "San Marino (Imola, Italy)"));
  const listed_value& circuit = value_of(listing, "Circuit");
  EXPECT_EQ(circuit.written, "Italy");
  EXPECT_EQ(circuit.stored, 11u);
  EXPECT_EQ(circuit.state, value_state::marked);
  EXPECT_EQ(findings_about(listing, circuit),
            (std::vector<found_at>{{finding_kind::circuits_named, 2, 28, 32}}));
  EXPECT_EQ(finding_words(listing.findings.at(circuit.findings.at(0))),
            "the line names San Marino and Italy: the file holds the last of the list, Italy");
}

// Each value that cannot be read is listed with its column, the text there
// and why; the walk reads on past it, and the values after it in its item
// are not read.
TEST(SheetListing, ListsEveryValueThatCannotBeRead) {
  struct unreadable_case {
    std::string_view start;
    std::size_t column;
    std::string_view text;
    int nth;
    std::string_view item;
    std::size_t index;
    std::size_t column_shown;
    std::string_view written;
    std::vector<found_at> findings;
  };
  const unreadable_case cases[] = {
      {"Wings:", 6, " 14F/xx ", 0, "Wings", 1, 11, "xx", {{not_a_number, 5, 11, 12}}},
      {"Wings:", 6, " 14 F/11R", 0, "Wings", 1, 9, "", {{literal_not_after_digits, 5, 9, 9}}},
      {"Wings:",
       6,
       " 123F/10R",
       0,
       "Wings",
       1,
       9,
       "3F/10R",
       {{literal_after_long_number, 5, 7, 9}}},
      {"Wings:",
       6,
       "-123F/10R",
       0,
       "Wings",
       1,
       8,
       "23F/10R",
       {{literal_after_long_number, 5, 6, 9}}},
      {"Wings:", 6, " 14     ", 0, "Wings", 1, 9, "", {{missing_after, 5, 9, 9}}},
      // A sixth gear not written is missing, not a fifth without its comma.
      {"Wings:", 23, "13,17,21,25,28   ", 0, "Gears", 5, 37, "", {{missing_after, 5, 37, 37}}},
      {"Wings:", 23, "13\t,17", 0, "Gears", 1, 25, "", {{literal_not_after_digits, 5, 25, 25}}},
      {"Wings:", 6, " xx     ", 0, "Wings", 0, 7, "xx", {{not_a_number, 5, 7, 8}}},
      // The template's blank is not filled in, whatever follows it; an
      // underscore before a number is a slip of its own.
      {"Wings:", 6, " __F/11R", 0, "Wings", 0, 7, "__F/11R", {{not_filled_in, 5, 7, 8}}},
      {"Wings:", 55, "______", 0, "Brake", 0, 55, "______", {{not_filled_in, 5, 55, 60}}},
      {"Packers (mm)", 25, "_5", 0, "Front Packers", 0, 25, "_5", {{not_a_number, 8, 25, 26}}},
      {"Wings:",
       23,
       "12 ,16 ,19 ,23 ,26 ,30 ",
       0,
       "Gears",
       1,
       25,
       "",
       {{literal_not_after_digits, 5, 25, 25}}},
      {"Wings:", 35, ",x", 0, "Gears", 4, 35, ",x,31", {{not_a_number, 5, 35, 39}}},
      {"Wings:", 23, "13,17,21,25,28,  ", 0, "Gears", 5, 43, "Brake", {{not_a_number, 5, 43, 47}}},
      {"Wings:", 55, "x    ", 0, "Brake", 0, 55, "x", {{not_a_number, 5, 55, 55}}},
      {"Packers (mm)", 25, "xx", 0, "Front Packers", 0, 25, "xx", {{not_a_number, 8, 25, 26}}},
      {"Packers (mm)",
       25,
       "40000",
       1,
       "Rear Packers",
       0,
       25,
       "40000",
       {{whole_number_too_large, 17, 25, 29}}},
      {"Spring rate", 55, "    ", 1, "Rear Spring Rate", 1, 55, "", {{missing, 22, 55, 55}}},
      {"Ride height",
       24,
       "1e30",
       0,
       "Front Ride Height",
       0,
       24,
       "1e30",
       {{too_large_for_file, 14, 24, 27}}},
      {"Ride height",
       55,
       "1e39",
       1,
       "Rear Ride Height",
       1,
       55,
       "1e39",
       {{number_too_large, 23, 55, 58}}},
      {"Anti-roll bar", 41, "x  ", 0, "Rear Anti-Roll", 0, 41, "x", {{not_a_number, 24, 41, 41}}},
  };
  for (const unreadable_case& test : cases) {
    SCOPED_TRACE(std::string(test.item) + " " + std::string(test.text));
    const listed_sheet listing =
        listing_of(overwrite(example_sheet(), test.start, test.column, test.text, test.nth));
    const listed_value& value = value_of(listing, test.item, test.index);
    EXPECT_EQ(value.state, value_state::unreadable);
    EXPECT_EQ(value.column, test.column_shown);
    EXPECT_EQ(value.written, test.written);
    EXPECT_EQ(findings_about(listing, value), test.findings);
    EXPECT_EQ(listing.unreadable, 1u);
    EXPECT_EQ(listing.to_fill, test.findings.front().kind == not_filled_in ? 1u : 0u);
    // The item's values after it are not read; the later items are.
    const auto item =
        std::find_if(listing.items.begin(), listing.items.end(),
                     [&](const listed_item& it) { return it.item->name == test.item; });
    ASSERT_NE(item, listing.items.end());
    for (std::size_t after = test.index + 1; after < item->values.size(); ++after) {
      EXPECT_EQ(item->values[after].state, value_state::unreached);
    }
    EXPECT_EQ(value_of(listing, "Rear Anti-Roll").state,
              test.item == "Rear Anti-Roll" ? value_state::unreadable : value_state::held);
  }
}

// A line that ends where the pattern wants its next character.
TEST(SheetListing, NamesTheLinesEndWhereACharacterWasDue) {
  const listed_sheet listing = listing_of(overwrite(example_sheet(), "Wings:", 0, "Wings: 14\r\n"));
  const listed_value& rear = value_of(listing, "Wings", 1);
  EXPECT_EQ(findings_about(listing, rear),
            (std::vector<found_at>{{finding_kind::missing_after, 5, 9, 9}}));
  EXPECT_EQ(listing.findings.at(rear.findings.at(0)).details[2], "the line's end");
}

TEST(SheetListing, ListsThreeUnreadableValuesAndTheFirstMessage) {
  std::string sheet = overwrite(example_sheet(), "Wings:", 23, "12 ,16 ,19 ,23 ,26 ,30 ");
  sheet = overwrite(sheet, "Fast bump", 25, "x ");
  sheet = overwrite(sheet, "Spring rate", 55, "     ", 1);
  const sheet_conversion conversion = convert_sheet(sheet, "lap.txt");
  EXPECT_FALSE(conversion.ok);
  EXPECT_EQ(conversion.message, "Error: Unable to obtain gear information\n");
  const sheet_listing listing = list_items(conversion.trace);
  EXPECT_EQ(listing.unreadable, 3u);
  // Gears 3 to 6 and the right fast bump come after an unreadable value.
  EXPECT_EQ(listing.unreached, 5u);
  EXPECT_EQ(value_of(listing, "Gears", 1).state, value_state::unreadable);
  EXPECT_EQ(value_of(listing, "Front Fast Bump", 0).state, value_state::unreadable);
  EXPECT_EQ(value_of(listing, "Rear Spring Rate", 1).state, value_state::unreadable);
  // A value read before the failure is shown as read.
  EXPECT_EQ(value_of(listing, "Gears", 0).written, "12");
  EXPECT_EQ(value_of(listing, "Gears", 0).stored, 12u);
}

TEST(SheetListing, ListsTheItemsAfterAMissingLabelAsNotRead) {
  std::string sheet = marked_example_sheet();
  sheet.resize(sheet.find("Rear axle"));
  const sheet_conversion conversion = convert_sheet(sheet, "lap.txt");
  EXPECT_EQ(conversion.message, "Error: Cannot find \"Packers (mm)\" field\n");
  const sheet_listing listing = list_items(conversion.trace);
  EXPECT_EQ(value_of(listing, "Front Ride Height", 1).state, value_state::marked);
  EXPECT_EQ(value_of(listing, "Rear Packers", 0).state, value_state::unreached);
  // One finding for the label, which every row it leaves unread points at.
  const std::vector<found_at> missing{{finding_kind::label_not_found, 16, 0, 0}};
  EXPECT_EQ(findings_about(listing, value_of(listing, "Rear Packers", 0)), missing);
  EXPECT_EQ(findings_about(listing, value_of(listing, "Rear Anti-Roll")), missing);
  EXPECT_EQ(std::count_if(
                listing.findings.begin(), listing.findings.end(),
                [](const finding& found) { return found.kind == finding_kind::label_not_found; }),
            1);
  EXPECT_FALSE(listing.items.back().line_found);
  EXPECT_EQ(listing.unreached, 15u);
}

// A blank past one that is not filled in counts with its item's first, as
// every line of the template does; past another slip it is said too, so
// that one check shows both.
TEST(Listing, SaysABlankPastAnotherOnlyOnce) {
  const auto blanks_in = [](const sheet_listing& listing) {
    return std::count_if(listing.findings.begin(), listing.findings.end(),
                         [](const finding& f) { return f.kind == finding_kind::not_filled_in; });
  };
  const listed_sheet template_listing =
      listing_of(read_file(std::filesystem::path(VARDLE_EXAMPLES) / "template.txt"));
  EXPECT_EQ(template_listing.to_fill, 19u);
  EXPECT_EQ(blanks_in(template_listing), 19);
  const listed_sheet past_a_slip = listing_of(
      overwrite(overwrite(example_sheet(), "Fast bump", 25, "x "), "Fast bump", 55, "__"));
  EXPECT_EQ(blanks_in(past_a_slip), 1);
}
