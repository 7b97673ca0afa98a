/*
 * Each table row edits a copy of the example sheet and states the row the listing should then
 * show. The edit is a lambda that takes the sheet's lines and returns them joined as text; the
 * loop under the table hands each case to the shared check. The label test works the other way: it
 * relabels the lines and expects the marks to stay as they were. Edits and expectations give fixed
 * lines and columns of the example sheet, so moving a line or a value there breaks cases here.
 */
#include "sheet/line_marks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/example_sheet.hpp"
#include "support/listing_of.hpp"

// A line taken by its position whose label names another item marks what it
// gives: a line swapped, inserted, written twice or left out.
TEST(LineMarks, HoldsALineReadByPositionToItsLabel) {
  // After the name and the edit, a case gives the item, the value's index (0 left, 1 right), its
  // state, its line and column, and the reasons joined by "; ". Lines count from 1 and columns
  // from 0.
  const line_case cases[] = {
      {"two lines swapped",
       [](sheet_lines l) {
         std::swap(line(l, 9), line(l, 10));
         return joined(l);
       },
       "Front Fast Rebound", 1, value_state::marked, 10, 55,
       "line 10, read as Front Fast Rebound, is labelled \"Fast bump\""},
      {"a line inserted",
       [](sheet_lines l) {
         l.insert(l.begin() + 9, "Fast bump (kerbs)        6                             6");
         return joined(l);
       },
       "Front Fast Rebound", 0, value_state::marked, 10, 25,
       "line 10, read as Front Fast Rebound, is labelled \"Fast bump (kerbs)\""},
      {"a line written twice, and the rule's mark after the line's",
       [](sheet_lines l) {
         l.insert(l.begin() + 12, line(l, 13));
         return joined(l);
       },
       "Front Ride Height", 1, value_state::marked, 14, 55,
       "line 14, read as Front Ride Height, is labelled \"Spring rate (lb/in)\"; a ride height "
       "holds 0 to 127: 1349 comes round to 69"},
      {"a line left out",
       [](sheet_lines l) {
         l.erase(l.begin() + 19);  // the rear slow bump
         return joined(l);
       },
       "Rear Slow Bump", 0, value_state::marked, 20, 25,
       "line 20, read as Rear Slow Bump, is labelled \"Slow rebound\""},
      {"the rear anti-roll's line read as the rear ride height",
       [](sheet_lines l) {
         l.erase(l.begin() + 22);
         return joined(l);
       },
       "Rear Ride Height", 0, value_state::marked, 23, 41,
       "line 23, read as Rear Ride Height, is labelled \"Anti-roll bar (rear)\"; a ride height "
       "holds 0 to 127: 750 comes round to 110"},
  };
  for (const line_case& test : cases) {
    expect_listed(test);
  }
}

// Labels as drivers write them name their items, or name none: neither marks.
TEST(LineMarks, LeavesTheDriversOwnLabelsUnmarked) {
  const std::vector<std::string> example_marks = marked_values(listing_of(example_sheet()));
  // Six labels to a block, in the order of the sheet's lines: fast bump, fast rebound, slow bump,
  // slow rebound, spring rate, ride height.
  const std::vector<std::vector<std::string_view>> blocks{
      {"Bump (fast)", "Rebound (fast)", "Bump (slow)", "Rebound (slow)", "Spring rate (N/mm)",
       "Height, ride (mm)"},
      {"FAST BUMP", "fast-rebound", "slow_bump", "Slow  rebound:", "Springs rate", "RIDE HEIGHT"},
      {"Druckstufe schnell", "Zugstufe schnell", "Compression lente", "Detente lente", "Muelle",
       "Altura"},
      {"", "", "", "", "", ""},
  };
  for (const auto& labels : blocks) {
    SCOPED_TRACE(std::string(labels[0]));
    sheet_lines lines = lines_of(example_sheet());
    for (const std::size_t first : {9u, 18u}) {
      for (std::size_t at = 0; at < labels.size(); ++at) {
        std::string& text = line(lines, first + at);
        // The first double space ends the old label, so the next character that is no space starts
        // the left value.
        const std::size_t value = text.find_first_not_of(' ', text.find("  "));
        // The padding keeps the value in its column: "Bump (fast)" has 11 characters, so a value
        // at column 25 gets 14 spaces. A label must not be longer than that column, or the
        // unsigned subtraction wraps round.
        text = std::string(labels[at]) + std::string(value - labels[at].size(), ' ') +
               text.substr(value);
      }
    }
    // Twenty characters replace twenty, so the stiffness stays at column 41.
    line(lines, 24).replace(0, 20, "Barra antivuelco    ");
    EXPECT_EQ(marked_values(listing_of(joined(lines))), example_marks);
  }
}

// A value read from the last line again, or from the rest of a line longer
// than a read, is marked, and its row gives its place in the file.
TEST(LineMarks, MarksLinesTheReadRuleTakesOtherwise) {
  const line_case cases[] = {
      {"the sheet ends after the rear packers",
       [](sheet_lines l) {
         l.resize(17);
         return joined(l);
       },
       "Rear Fast Bump", 1, value_state::marked, 17, 55,
       "the sheet ends at line 17: Rear Fast Bump is read from line 17 again"},
      {"the sheet ends before the rear anti-roll, without a line feed",
       [](sheet_lines l) {
         l.resize(23);
         return joined(l, false);
       },
       "Rear Anti-Roll", 0, value_state::marked, 23, 55,
       "the sheet ends at line 23: Rear Anti-Roll is read from line 23 again; 63 is not a "
       "stiffness of the table: the file holds 0"},
      {"a note past the read's end",
       [](sheet_lines l) {
         line(l, 9) += std::string(70, ' ') + "note";
         return joined(l);
       },
       "Front Fast Rebound", 0, value_state::unreadable, 9, 151,
       "line 9 is longer than 126 characters; from its column 126 on it is read as the next "
       "line; the left value is missing: nothing is written from column 151 to the line's end"},
      {"the lines after it are read one line late",
       [](sheet_lines l) {
         line(l, 9) += std::string(70, ' ') + "note";
         return joined(l);
       },
       "Front Slow Bump", 0, value_state::marked, 10, 25,
       "line 10, read as Front Slow Bump, is labelled \"Fast rebound\""},
      {"a value the read cuts",
       [](sheet_lines l) {
         // The number now starts at 55 + 66 = 121, and the read ends before column 126, so only
         // five digits, 20000, are read. That is 78 times 256 with 32 left over.
         line(l, 9).replace(55, 1, std::string(66, ' ') + "2000000");
         return joined(l);
       },
       "Front Fast Bump", 1, value_state::marked, 9, 121,
       "line 9 is longer than 126 characters; from its column 126 on it is read as the next "
       "line; a fast bump holds 0 to 255: 20000 comes round to 32"},
  };
  for (const line_case& test : cases) {
    expect_listed(test);
  }
}

// A label search that finds nothing names the line that nearly held its
// label; one that found its label only after such a line marks what it read.
TEST(LineMarks, FindsALabelThatNearlyMatches) {
  const line_case cases[] = {
      {"in lower case",
       [](sheet_lines l) {
         // An item whose label is not found has no line to show, hence the line and column of 0.
         line(l, 5).replace(0, 1, "w");
         return joined(l);
       },
       "Wings", 0, value_state::unreached, 0, 0,
       "not read: the sheet ends before a line that begins \"Wings:\"; line 5 \"wings:\" differs "
       "from \"Wings:\" only in case"},
      {"indented",
       [](sheet_lines l) {
         line(l, 2).insert(0, "  ");
         return joined(l);
       },
       "Circuit", 0, value_state::unreached, 0, 0,
       "not read: the sheet ends before a line that begins \"Circuit:\"; line 2 \"  Circuit:\" "
       "differs from \"Circuit:\" only in indentation"},
      {"after a byte-order mark",
       [](sheet_lines l) {
         // The title line goes first, so that the mark stands at the very start of the file,
         // directly before "Circuit:".
         l.erase(l.begin());
         line(l, 1).insert(0, "\xEF\xBB\xBF");
         return joined(l);
       },
       "Circuit", 0, value_state::unreached, 0, 0,
       "not read: the sheet ends before a line that begins \"Circuit:\"; line 1 \"<byte-order "
       "mark>Circuit:\" differs from \"Circuit:\" only in a byte-order mark before it; a "
       "byte-order mark is three characters to the scan, not a space"},
      {"a carriage return for each line end",
       [](sheet_lines l) {
         std::string sheet = joined(l);
         std::replace(sheet.begin(), sheet.end(), '\n', '\r');
         return sheet;
       },
       "Circuit", 0, value_state::unreached, 0, 0,
       "not read: the sheet ends before a line that begins \"Circuit:\"; line 1 \"Car setup sheet "
       "- qualifying, dry<carriage return>Circuit:\" holds \"Circuit:\" after a carriage return; "
       "a carriage return ends no line: only a line feed does"},
      {"the label on a last line without its line feed",
       [](sheet_lines l) {
         l.resize(17);
         return joined(l, false);
       },
       "Rear Packers", 0, value_state::unreached, 0, 0,
       "not read: the sheet ends before a line that begins \"Packers (mm)\"; line 17 \"Packers "
       "(mm)\" begins \"Packers (mm)\" but ends the sheet without a line feed, so it does not "
       "count"},
      {"the front's label without its space: the rear block is read as the front's",
       [](sheet_lines l) {
         line(l, 8).replace(0, 12, "Packers(mm) ");
         return joined(l);
       },
       "Front Fast Bump", 0, value_state::marked, 18, 25,
       "\"Packers (mm)\" is first found at line 17: line 8 \"Packers(mm)\" differs from \"Packers "
       "(mm)\" only in spacing"},
      {"a no-break space in the label",
       [](sheet_lines l) {
         line(l, 8).replace(7, 1, "\xC2\xA0");
         return joined(l);
       },
       "Front Packers", 1, value_state::marked, 17, 55,
       "\"Packers (mm)\" is first found at line 17: line 8 \"Packers<no-break space>(mm)\" differs "
       "from \"Packers (mm)\" only in spacing; a no-break space is not a space to the scan"},
  };
  for (const line_case& test : cases) {
    expect_listed(test);
  }
}
