/*
 * Checks what held_items tells of a converted sheet: the number the setup file stores for a value,
 * what that number means, the text that was read, and whether the file holds it as written. A test
 * writes over the example sheet or builds one line by line, converts it, and passes the same text
 * with its conversion to held_items; the entries are then looked up by name and index. Most
 * expected numbers follow from a value having one byte in the file, which keeps the low byte of
 * anything outside 0 to 255.
 */
#include "held_items.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/example_sheet.hpp"

namespace {

// The example sheet with `text` written over the line that starts with
// `start` (its `nth` such line), from `column` on.
std::string overwrite(std::string sheet, std::string_view start, std::size_t column,
                      std::string_view text, int nth = 0) {
  // The sheet must have a line with this start, as the search has no other way out. Counting from
  // -1 makes the first match number 0, so an nth of 1 picks the rear block's line where both
  // blocks have one.
  std::size_t line = 0;
  for (int found = -1;; line = sheet.find('\n', line) + 1) {
    if (std::string_view(sheet).substr(line).starts_with(start) && ++found == nth) {
      break;
    }
  }
  // Within the line: a longer text moves its line feed on.
  const std::size_t at = line + column;
  // At most the rest of the line is replaced, so the line feed stays. A shorter text leaves old
  // characters behind it, hence the spaces that pad the cases: a bare "82" over "56.5" would read
  // as 82.5.
  sheet.replace(at, std::min(text.size(), sheet.find('\n', at) - at), text);
  return sheet;
}

// A sheet line with each text at its column, spaces between.
std::string line_of(std::initializer_list<std::pair<std::size_t, std::string_view>> texts) {
  std::string line;
  for (const auto& [column, text] : texts) {
    // Columns must rise and no text may reach the next column, because resize also cuts a line
    // that is too long. "Wings: 10F/12R" has 14 characters, so 9 spaces take it to column 23.
    line.resize(column, ' ');
    line += text;
  }
  return line + "\n";
}

std::vector<held_item> items_of(const std::string& sheet) {
  const sheet_conversion conversion = convert_sheet(sheet, "lap.txt");
  // An ASSERT_TRUE returns without a value and would not compile here. The sheet must be the very
  // text converted, since the trace holds offsets into it.
  EXPECT_TRUE(conversion.ok) << conversion.message;
  return held_items(sheet, conversion);
}

const held_value& value_of(const std::vector<held_item>& items, std::string_view name,
                           std::size_t index = 0) {
  // The result refers into the list, which must outlive it. An index past the item's values
  // throws; an unknown name records a failure and gives a static value, so the reference stays
  // valid and the test runs on.
  for (const held_item& item : items) {
    if (item.name == name) {
      return item.values.at(index);
    }
  }
  ADD_FAILURE() << "no item " << name;
  static const held_value none;
  return none;
}

// The names of the items with a value the file does not hold as written.
std::vector<std::string> unheld_names(const std::vector<held_item>& items) {
  std::vector<std::string> names;
  for (const held_item& item : items) {
    for (const held_value& value : item.values) {
      if (!value.as_written) {
        names.push_back(item.name);
        // An item with two such values is still named once.
        break;
      }
    }
  }
  return names;
}

}  // namespace

TEST(HeldItems, ShowTheExampleSheetAsTheFileHoldsIt) {
  const std::string sheet = example_sheet();
  const sheet_conversion conversion = convert_sheet(sheet, "belgium.txt");
  ASSERT_TRUE(conversion.ok);
  const std::vector<held_item> items = held_items(sheet, conversion);

  // Every item of the walk, in the sheet's order, each from its step's line.
  std::vector<std::string> names;
  std::map<std::string, std::size_t> steps;
  for (const held_item& item : items) {
    names.push_back(item.name);
    steps[item.name] = item.step;
  }
  const std::vector<std::string> expected_names{
      "Circuit",
      "Wings",
      "Gears",
      "Brake",
      "Front Anti-Roll",
      "Front Packers",
      "Front Fast Bump",
      "Front Fast Rebound",
      "Front Slow Bump",
      "Front Slow Rebound",
      "Front Spring Rate",
      "Front Ride Height",
      "Rear Packers",
      "Rear Fast Bump",
      "Rear Fast Rebound",
      "Rear Slow Bump",
      "Rear Slow Rebound",
      "Rear Spring Rate",
      "Rear Ride Height",
      "Rear Anti-Roll",
  };
  EXPECT_EQ(names, expected_names);
  // Steps count lines, not items: the wings line, step 1, gives Wings, Gears and Brake, and the
  // front packers line also gives the front anti-roll. Twenty items thus come from seventeen
  // steps, 0 to 16.
  EXPECT_EQ(steps["Brake"], 1u);
  EXPECT_EQ(steps["Front Ride Height"], 8u);
  EXPECT_EQ(steps["Rear Packers"], 9u);
  EXPECT_EQ(steps["Rear Anti-Roll"], 16u);
  EXPECT_EQ(unheld_names(items), std::vector<std::string>{});

  struct shown {
    std::string_view item;
    std::size_t index;
    int stored;
    std::string_view means;
    std::string_view written;
  };
  // Brake 56.5 is stored as (56.5 - 50) * 8 = 52, and spring rate 1349 in tens as 134, which means
  // 1340. A ride height loses its fraction before it is doubled: 27.9 becomes 27, then 54, not 55.
  // Circuits and stiffnesses are stored as places in a list, counted from 0.
  const shown cases[] = {
      {"Circuit", 0, 10, "Belgium", "Belgium"},
      {"Wings", 1, 11, "11", "11"},
      {"Gears", 5, 31, "31", "31"},
      {"Brake", 0, 52, "56.5", "56.5"},
      {"Front Anti-Roll", 0, 7, "5500", "5500"},
      {"Front Packers", 1, 22, "22", "22"},
      // The rules that drop a remainder or a fraction are not "not as written".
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

TEST(HeldItems, MarkWhatTheFileCannotHoldAsWritten) {
  struct mark_case {
    std::string_view name;
    std::string_view start;
    std::size_t column;
    std::string_view text;
    int nth;
    std::string_view item;
    std::size_t index;
    int stored;
    bool as_written;
  };
  // Several cases sit on either side of a byte's limit: brake 81.875 gives 31.875 * 8 = 255 and
  // fits, 82 gives 256 and leaves 0. Ride height 300 doubles to 600, whose low byte is 600 - 512 =
  // 88. Spring rates divide by ten toward zero, so -9 becomes 0 and is not marked, while -15
  // becomes -1, is stored as 255 and is marked.
  const mark_case cases[] = {
      {"circuit not in the list", "Circuit:", 9, "Zolder ", 0, "Circuit", 0, 0, false},
      {"the list's first circuit", "Circuit:", 9, "Brazil ", 0, "Circuit", 0, 0, true},
      {"gear of a byte", "Wings:", 38, "255", 0, "Gears", 5, 255, true},
      {"gear beyond a byte", "Wings:", 38, "256", 0, "Gears", 5, 0, false},
      {"negative gear", "Wings:", 38, "-1 ", 0, "Gears", 5, 255, false},
      {"largest brake a byte holds", "Wings:", 55, "81.875", 0, "Brake", 0, 255, true},
      {"brake beyond a byte", "Wings:", 55, "82    ", 0, "Brake", 0, 0, false},
      {"brake below 50 is held as 50", "Wings:", 55, "45    ", 0, "Brake", 0, 0, true},
      {"stiffness not in the table", "Packers (mm)", 40, "600 ", 0, "Front Anti-Roll", 0, 0, false},
      {"the table's first stiffness", "Packers (mm)", 40, "0   ", 0, "Front Anti-Roll", 0, 0, true},
      {"rear stiffness not in the table", "Anti-roll bar", 41, "75 ", 0, "Rear Anti-Roll", 0, 0,
       false},
      {"packer beyond a byte", "Packers (mm)", 55, "300", 1, "Rear Packers", 1, 44, false},
      {"negative slow rebound", "Slow rebound", 25, "-9", 0, "Front Slow Rebound", 0, 247, false},
      {"spring rate a byte holds", "Spring rate", 55, "2559", 0, "Front Spring Rate", 1, 255, true},
      {"spring rate beyond a byte", "Spring rate", 55, "2560", 0, "Front Spring Rate", 1, 0, false},
      {"negative spring rate below ten", "Spring rate", 24, "-9  ", 1, "Rear Spring Rate", 0, 0,
       true},
      {"negative spring rate", "Spring rate", 24, "-15 ", 1, "Rear Spring Rate", 0, 255, false},
      {"ride height a byte holds", "Ride height", 24, "127.9", 0, "Front Ride Height", 0, 254,
       true},
      {"ride height beyond a byte once doubled", "Ride height", 24, "128  ", 0, "Front Ride Height",
       0, 0, false},
      {"ride height beyond a byte", "Ride height", 55, "300", 1, "Rear Ride Height", 1, 88, false},
      {"negative ride height", "Ride height", 55, "-1 ", 1, "Rear Ride Height", 1, 254, false},
  };
  for (const mark_case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::vector<held_item> items =
        items_of(overwrite(example_sheet(), test.start, test.column, test.text, test.nth));
    const held_value& value = value_of(items, test.item, test.index);
    EXPECT_EQ(value.stored, test.stored);
    EXPECT_EQ(value.as_written, test.as_written);
    // Nothing else is marked.
    const std::vector<std::string> expected =
        test.as_written ? std::vector<std::string>{}
                        : std::vector<std::string>{std::string(test.item)};
    EXPECT_EQ(unheld_names(items), expected);
  }
}

TEST(HeldItems, ReadEachStepsLineAsTheWalkDid) {
  // A line longer than a read is read in pieces; the sheet below ends inside
  // the rear block, so that its last steps scan the last line again.
  std::string sheet = "Circuit: " + std::string(120, '.') + "Monaco\n";
  sheet += line_of({{0, "Wings: 10F/12R"}, {23, "13,17,21,25,28,31"}, {55, "60"}});
  sheet += line_of({{0, "Packers (mm)"}, {25, "1"}, {40, "500"}, {55, "2"}});
  // These six lines serve steps 3 to 8, from front fast bump to front ride height. The rear
  // packers line after them is step 9, and steps 10 to 16 have no line of their own.
  for (int item = 0; item < 6; ++item) {
    sheet += line_of({{0, "Item"}, {25, "300"}, {55, "4"}});
  }
  sheet += line_of({{0, "Packers (mm)"}, {25, "5"}, {55, "6"}});
  const sheet_conversion conversion = convert_sheet(sheet, "lap.txt");
  ASSERT_TRUE(conversion.ok) << conversion.message;
  const std::vector<held_item> items = held_items(sheet, conversion);

  // The name is on the circuit line's second piece, not on the line read.
  EXPECT_EQ(line_at(sheet, conversion.trace.line_offset[0]).size(), 126u);
  EXPECT_FALSE(value_of(items, "Circuit").as_written);
  // The front items read 300, beyond a byte, from their own lines.
  EXPECT_EQ(value_of(items, "Front Fast Bump").written, "300");
  EXPECT_EQ(value_of(items, "Front Ride Height").stored, 88);
  // The rear items and the rear anti-roll all read the rear packers line.
  EXPECT_EQ(value_of(items, "Rear Ride Height", 1).written, "6");
  // The example sheet has this value at column 41. That place is blank here, so the scan runs on
  // to the 6 at column 55, which is no stiffness of the table.
  EXPECT_EQ(value_of(items, "Rear Anti-Roll").written, "6");
  EXPECT_FALSE(value_of(items, "Rear Anti-Roll").as_written);
}

TEST(HeldItems, SayWhatTheFileHoldsInstead) {
  std::string sheet = overwrite(example_sheet(), "Circuit:", 9, "Zolder ");
  sheet = overwrite(sheet, "Wings:", 55, "90    ");
  sheet = overwrite(sheet, "Packers (mm)", 40, "600 ");
  sheet = overwrite(sheet, "Fast bump", 25, "-1");
  sheet = overwrite(sheet, "Spring rate", 55, "2560");
  sheet = overwrite(sheet, "Ride height", 55, "130 ", 1);
  const std::vector<held_item> items = items_of(sheet);
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Circuit", "no circuit of the list is on this line: the file holds the first, Brazil"},
      {"Brake",
       "90 comes to 320 eighths above 50, outside a byte's 0 to 255: the file keeps the low "
       "byte, 64"},
      {"Front Anti-Roll", "600 is not a stiffness of the table: the file holds the first, 0"},
      {"Front Fast Bump", "-1 is outside a byte's 0 to 255: the file keeps the low byte, 255"},
      {"Rear Ride Height",
       "130 comes to 260 half millimetres, outside a byte's 0 to 255: the file keeps the low "
       "byte, 4"},
  };
  for (const auto& [item, why] : cases) {
    SCOPED_TRACE(item);
    const std::size_t index = item == "Rear Ride Height" ? 1 : 0;
    EXPECT_FALSE(value_of(items, item, index).as_written);
    EXPECT_EQ(value_of(items, item, index).why, why);
  }
  // Checked apart from the table above, which looks at one value of an item: here the second value
  // has a reason and the first has none.
  EXPECT_EQ(value_of(items, "Front Spring Rate", 1).why,
            "2560 comes to 256 tens, outside a byte's 0 to 255: the file keeps the low byte, 0");
  // A value the file holds as written needs no word.
  EXPECT_EQ(value_of(items, "Front Spring Rate", 0).why, "");
}

TEST(HeldItems, ShowARealAsTheTextTheScanTook) {
  // A second point ends the number, and an e belongs to it only with digits after it: "60e" shows
  // 60, but "+5e1x" shows +5e1.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"56.5.1", "56.5"}, {"56..1 ", "56."},    {"+5e1x ", "+5e1"},
      {"60e   ", "60"},   {"-.5e-1", "-.5e-1"},
  };
  for (const auto& [text, shown] : cases) {
    SCOPED_TRACE(text);
    const std::string sheet = overwrite(example_sheet(), "Wings:", 55, text);
    const sheet_conversion conversion = convert_sheet(sheet, "lap.txt");
    ASSERT_TRUE(conversion.ok) << conversion.message;
    EXPECT_EQ(value_of(held_items(sheet, conversion), "Brake").written, shown);
  }
}
