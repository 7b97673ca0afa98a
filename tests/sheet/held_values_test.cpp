/*
 * Checks the listing that held_items builds from a conversion's trace and file: for each value,
 * its text on the sheet, the number stored, what that number reads back as and, where they
 * disagree, why. Most sheets are the Belgium example with one spot overwritten, so the tests
 * depend on that file's columns and values. Sheets that convert go through convert_sheet and then
 * held_items; for those that fail, value_missing works from the message and the last trace line
 * instead.
 */
#include "sheet/held_values.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert_sheet.hpp"
#include "support/conversion_fixtures.hpp"
#include "support/scratch_dir.hpp"

namespace {

std::string example_sheet() {
  return read_file(std::filesystem::path(VARDLE_EXAMPLES) / "belgium.txt");
}

// The example sheet with `text` written over the line that starts with
// `start` (its `nth` such line), from `column` on.
std::string overwrite(std::string sheet, std::string_view start, std::size_t column,
                      std::string_view text, int nth = 0) {
  std::size_t line = 0;
  for (int found = -1;; line = sheet.find('\n', line) + 1) {
    // `found` moves only on a matching line, so nth 1 of "Spring rate" is the rear block's line. A
    // match is the only way out of the loop, so the sheet has to hold a line that begins with
    // `start`.
    if (std::string_view(sheet).substr(line).starts_with(start) && ++found == nth) {
      break;
    }
  }
  // Within the line: a longer text moves its line feed on.
  const std::size_t at = line + column;
  // Only as many characters go as `text` has: "50" written over "56.5" would leave "50.5", which
  // is why short texts in the tables carry trailing blanks. With 7 characters left before the line
  // feed, a text of 19 replaces those 7 and inserts the rest.
  sheet.replace(at, std::min(text.size(), sheet.find('\n', at) - at), text);
  return sheet;
}

// The conversion ends with this function, so the listing has to stand without its trace and file.
// The check is an EXPECT because the fatal ASSERT macros work only in functions that return void.
held_listing items_of(const std::string& sheet) {
  const sheet_conversion conversion = convert_sheet(sheet, "lap.txt");
  EXPECT_TRUE(conversion.ok) << conversion.message;
  return held_items(conversion.trace.lines(), conversion.file);
}

// The reference points into `items`, so it is good only as long as that listing lives. An index
// past the item's values counts as not found.
const held_value& value_of(const held_listing& items, std::string_view name,
                           std::size_t index = 0) {
  for (const held_item& item : items.items) {
    if (item.item->name == name) {
      if (index < item.values.size()) {
        return item.values[index];
      }
    }
  }
  ADD_FAILURE() << "no item " << name;
  static const held_value none;
  return none;
}

// Each value the file does not hold as written, as "item label".
std::vector<std::string> marked(const held_listing& items) {
  std::vector<std::string> names;
  for (const held_item& item : items.items) {
    for (const held_value& value : item.values) {
      if (!value.as_written) {
        // An item without a label keeps the blank at the end, as in "Circuit ", and anything
        // compared with these names has to be built the same way.
        names.push_back(std::string(item.item->name) + " " + std::string(value.label));
      }
    }
  }
  return names;
}

}  // namespace

TEST(HeldValues, ShowTheExampleSheetAsTheFileHoldsIt) {
  // Kept here instead of going through items_of, as the last checks need conversion.file.
  const sheet_conversion conversion = convert_sheet(example_sheet(), "belgium.txt");
  ASSERT_TRUE(conversion.ok);
  const held_listing items = held_items(conversion.trace.lines(), conversion.file);

  // Every item of the walk, in the sheet's order, with its values' labels.
  std::vector<std::string> names;
  for (const held_item& item : items.items) {
    std::string name(item.item->name);
    for (const held_value& value : item.values) {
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
  // The example drops a remainder or a fraction here and there.
  EXPECT_EQ(marked(items),
            (std::vector<std::string>{"Front Spring Rate right", "Front Ride Height left",
                                      "Front Ride Height right", "Rear Spring Rate left",
                                      "Rear Spring Rate right", "Rear Ride Height left"}));

  struct shown {
    std::string_view item;
    std::size_t index;
    unsigned stored;
    std::string_view means;
    std::string_view written;
  };
  // Spring rates are stored in tens: 1349 becomes 134 and reads 1340. Ride heights lose their
  // fraction before they are doubled: 27.9 becomes 27 and then 54, where doubling first would give
  // 55. The brake's 52 reads 50 + 52 / 8 = 56.5.
  const shown cases[] = {
      {"Circuit", 0, 10, "Belgium", "Belgium"},
      {"Wings", 1, 11, "11", "11"},
      {"Gears", 5, 31, "31", "31"},
      {"Brake", 0, 52, "56.5", "56.5"},
      {"Front Anti-Roll", 0, 7, "5500", "5500"},
      {"Front Packers", 1, 22, "22", "22"},
      {"Front Spring Rate", 1, 134, "1340", "1349"},
      {"Front Ride Height", 1, 54, "27", "27.9"},
      {"Rear Ride Height", 0, 124, "62", "62.25"},
      {"Rear Anti-Roll", 0, 8, "750", "750"},
  };
  for (const shown& test : cases) {
    SCOPED_TRACE(test.item);
    const held_value& value = value_of(items, test.item, test.index);
    EXPECT_EQ(value.stored, test.stored);
    EXPECT_EQ(value.means, test.means);
    EXPECT_EQ(value.written, test.written);
  }
  // What is shown as stored is what the file holds.
  EXPECT_EQ(value_of(items, "Front Packers", 0).stored, conversion.file[50]);
  EXPECT_EQ(value_of(items, "Rear Ride Height", 1).stored, conversion.file[73]);
}

TEST(HeldValues, MarkWhatTheFileHoldsOtherThanAsWritten) {
  struct mark_case {
    std::string_view name;
    std::string_view start;
    std::size_t column;
    std::string_view text;
    int nth;
    std::string_view item;
    std::size_t index;
    unsigned stored;
    std::string_view why;  // empty: held as written
  };
  // A dropped remainder and a number outside a byte can meet in one reason: -15 comes to -1 tens,
  // and -1 is stored as 255, which reads 2550. -9 comes to 0, which fits, so only the remainder is
  // named. Zolder and Brazil both store 0, but only Zolder is marked. The closing "which reads"
  // appears where the stored number and its meaning differ, as with 64 for a brake of 58.
  const mark_case cases[] = {
      {"circuit not in the list", "Circuit:", 9, "Zolder ", 0, "Circuit", 0, 0,
       "no circuit of the list is on this line: the file holds 0, which reads Brazil"},
      {"the list's first circuit", "Circuit:", 9, "Brazil ", 0, "Circuit", 0, 0, ""},
      {"negative wing", "Wings:", 7, "-5", 0, "Wings", 0, 251,
       "-5 is outside a byte's 0 to 255: the file holds 251"},
      {"gear of a byte", "Wings:", 38, "255", 0, "Gears", 5, 255, ""},
      {"gear beyond a byte", "Wings:", 38, "256", 0, "Gears", 5, 0,
       "256 is outside a byte's 0 to 255: the file holds 0"},
      {"largest brake a byte holds", "Wings:", 55, "81.875", 0, "Brake", 0, 255, ""},
      {"brake of 50", "Wings:", 55, "50    ", 0, "Brake", 0, 0, ""},
      {"brake below 50", "Wings:", 55, "45    ", 0, "Brake", 0, 0,
       "45 is below 50: the file holds 0, which reads 50"},
      {"brake between two steps", "Wings:", 55, "56.3  ", 0, "Brake", 0, 50,
       "56.3 is between two steps of 0.125: the file holds 50, which reads 56.25"},
      {"brake beyond a byte", "Wings:", 55, "90    ", 0, "Brake", 0, 64,
       "90 comes to 320 eighths above 50, outside a byte's 0 to 255: the file holds 64, "
       "which reads 58"},
      {"stiffness not in the table", "Packers (mm)", 40, "600 ", 0, "Front Anti-Roll", 0, 0,
       "600 is not a stiffness of the table: the file holds 0"},
      {"the table's first stiffness", "Packers (mm)", 40, "0   ", 0, "Front Anti-Roll", 0, 0, ""},
      {"rear stiffness not in the table", "Anti-roll bar", 41, "75 ", 0, "Rear Anti-Roll", 0, 0,
       "75 is not a stiffness of the table: the file holds 0"},
      {"packer beyond a byte", "Packers (mm)", 55, "300", 1, "Rear Packers", 1, 44,
       "300 is outside a byte's 0 to 255: the file holds 44"},
      {"negative slow rebound", "Slow rebound", 25, "-9", 0, "Front Slow Rebound", 0, 247,
       "-9 is outside a byte's 0 to 255: the file holds 247"},
      {"spring rate a byte holds", "Spring rate", 55, "2550", 0, "Front Spring Rate", 1, 255, ""},
      {"spring rate beyond a byte", "Spring rate", 55, "2560", 0, "Front Spring Rate", 1, 0,
       "2560 comes to 256 tens, outside a byte's 0 to 255: the file holds 0"},
      {"negative spring rate below ten", "Spring rate", 24, "-9  ", 1, "Rear Spring Rate", 0, 0,
       "-9 is not a whole number of tens: the file holds 0"},
      {"negative spring rate", "Spring rate", 24, "-15 ", 1, "Rear Spring Rate", 0, 255,
       "-15 is not a whole number of tens and comes to -1 tens, outside a byte's 0 to 255: the "
       "file holds 255, which reads 2550"},
      {"ride height a byte holds", "Ride height", 24, "127  ", 0, "Front Ride Height", 0, 254, ""},
      {"ride height beyond a byte once doubled", "Ride height", 24, "128.5", 0, "Front Ride Height",
       0, 0,
       "128.5 has a fraction, which is dropped and comes to 256 half millimetres, outside a "
       "byte's 0 to 255: the file holds 0"},
      {"ride height beyond a byte", "Ride height", 55, "300", 1, "Rear Ride Height", 1, 88,
       "300 comes to 600 half millimetres, outside a byte's 0 to 255: the file holds 88, which "
       "reads 44"},
      {"negative ride height", "Ride height", 55, "-1 ", 1, "Rear Ride Height", 1, 254,
       "-1 comes to -2 half millimetres, outside a byte's 0 to 255: the file holds 254, which "
       "reads 127"},
  };
  // The example's own marks, which every case below keeps.
  const std::vector<std::string> example_marks = marked(items_of(example_sheet()));
  for (const mark_case& test : cases) {
    SCOPED_TRACE(test.name);
    const held_listing items =
        items_of(overwrite(example_sheet(), test.start, test.column, test.text, test.nth));
    const held_value& value = value_of(items, test.item, test.index);
    EXPECT_EQ(value.stored, test.stored);
    EXPECT_EQ(value.as_written, test.why.empty());
    EXPECT_EQ(value.why, test.why);
    // Nothing else is marked.
    std::vector<std::string> others = marked(items);
    // The value under test may be in either list: -5 adds a mark to the front wing, while 2550
    // clears the one the example has on the right front spring rate. Taking its name out of both
    // leaves the values the case must not affect.
    std::erase(others, std::string(test.item) + " " + std::string(value.label));
    std::vector<std::string> expected = example_marks;
    std::erase(expected, std::string(test.item) + " " + std::string(value.label));
    EXPECT_EQ(others, expected);
  }
}

TEST(HeldValues, ReadEachStepsLineAsTheWalkDid) {
  // A line longer than a read is read in pieces; the sheet below ends inside
  // the rear block, so that its last steps scan the last line again.
  std::string sheet = "Circuit: " + std::string(120, '.') + "Monaco\n";
  sheet += sheet_line({{0, "Wings: 10F/12R"}, {23, "13,17,21,25,28,31"}, {55, "60"}});
  sheet += sheet_line({{0, "Packers (mm)"}, {25, "1"}, {40, "500"}, {55, "2"}});
  // The six front items after the packers, from Front Fast Bump to Front Ride Height, each get a
  // line of their own.
  for (int item = 0; item < 6; ++item) {
    sheet += sheet_line({{0, "Item"}, {25, "300"}, {55, "4"}});
  }
  sheet += sheet_line({{0, "Packers (mm)"}, {25, "5"}, {55, "6"}});
  const held_listing items = items_of(sheet);

  // The name is on the circuit line's second piece, not on the line read.
  EXPECT_FALSE(value_of(items, "Circuit").as_written);
  // The front items read 300, beyond a byte, from their own lines.
  EXPECT_EQ(value_of(items, "Front Fast Bump").written, "300");
  // 300 doubled is 600, and 600 - 2 * 256 = 88.
  EXPECT_EQ(value_of(items, "Front Ride Height").stored, 88u);
  // The rear items and the rear anti-roll all read the rear packers line.
  EXPECT_EQ(value_of(items, "Rear Ride Height", 1).written, "6");
  // The rear anti-roll scan starts at column 41, which is blank on this line, and skips white
  // space on to the 6 at column 55. 6 is no stiffness of the table, so the value is marked.
  EXPECT_EQ(value_of(items, "Rear Anti-Roll").written, "6");
  EXPECT_FALSE(value_of(items, "Rear Anti-Roll").as_written);
}

// Italy, 11, wins over San Marino, 2, by its place in the circuit table. Passing over the other
// name does not mark the value.
TEST(HeldValues, ShowTheCircuitTheFileHoldsWhenALineNamesTwo) {
  const held_listing items =
      items_of(overwrite(example_sheet(), "Circuit:", 9, "San Marino or Italy"));
  EXPECT_EQ(value_of(items, "Circuit").written, "Italy");
  EXPECT_EQ(value_of(items, "Circuit").stored, 11u);
  EXPECT_TRUE(value_of(items, "Circuit").as_written);
}

// `written` keeps the sheet's own spelling, sign included, and ends where the number does: the
// second point stops "56.5.1" at 56.5, and the e of "60e" has no digits after it and is left out.
TEST(HeldValues, ShowARealAsTheTextTheScanTook) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"56.5.1", "56.5"}, {"56..1 ", "56."},    {"+5e1x ", "+5e1"},
      {"60e   ", "60"},   {"-.5e-1", "-.5e-1"},
  };
  for (const auto& [text, shown] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(value_of(items_of(overwrite(example_sheet(), "Wings:", 55, text)), "Brake").written,
              shown);
  }
}

// value_missing gets the message and the line of the last step begun, and from these two has to
// give the item, the label of the first value that could not be read, and a column.
TEST(HeldValues, NameTheValueAFailedConversionCouldNotRead) {
  struct missing_case {
    std::string_view start;
    std::size_t column;
    std::string_view text;
    int nth;
    std::string_view item;
    std::string_view label;
    // Where the scan began, not where the value stands: a bad fifth gear at column 35 gives 23,
    // the start of the gears, and a bad rear wing gives 6.
    std::size_t column_read;
  };
  const missing_case cases[] = {
      {"Wings:", 6, " 14F/xx", 0, "Wings", "rear", 6},
      {"Wings:", 6, " xx", 0, "Wings", "front", 6},
      {"Wings:", 35, ",x", 0, "Gears", "5", 23},
      {"Wings:", 55, "x", 0, "Brake", "", 55},
      {"Packers (mm)", 25, "xx", 0, "Front Packers", "left", 25},
      {"Spring rate", 55, "x", 1, "Rear Spring Rate", "right", 55},
      {"Ride height", 24, "1e30", 0, "Front Ride Height", "left", 24},
      {"Anti-roll bar", 41, "x", 0, "Rear Anti-Roll", "", 41},
  };
  for (const missing_case& test : cases) {
    SCOPED_TRACE(std::string(test.item) + " " + std::string(test.label));
    const std::string sheet =
        overwrite(example_sheet(), test.start, test.column, test.text, test.nth);
    const sheet_conversion conversion = convert_sheet(sheet, "lap.txt");
    // Fatal checks, since the code below dereferences last_begun and later `missing`; a failure
    // ends the test with its remaining cases unrun.
    ASSERT_FALSE(conversion.ok);
    ASSERT_TRUE(conversion.trace.last_begun);
    const auto missing =
        value_missing(conversion.message, conversion.trace.line(*conversion.trace.last_begun));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->item->name, test.item);
    EXPECT_EQ(missing->label, test.label);
    EXPECT_EQ(missing->column, test.column_read);
  }
  // A heading that was not found is no unreadable value, so this message gives no result.
  EXPECT_FALSE(value_missing("Error: Cannot find \"Wings:\" field\n", ""));
}
