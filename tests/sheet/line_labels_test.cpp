#include "sheet/line_labels.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "reader/sheet_source.hpp"
#include "sheet/finding_words.hpp"
#include "support/near_label_search.hpp"
#include "support/skip_read_by_read.hpp"

// A label names an item by all of its words; words of no item, or only
// some of an item's, name nothing, and a word of the item read that the
// other lacks makes it the item read's.
TEST(LineLabels, NamesAnotherItemOnlyByAllItsWords) {
  struct label_case {
    std::string_view label;
    sheet_item read_as;
    bool another;
  };
  const label_case cases[] = {
      {"Fast bump (kerbs)", sheet_item::front_fast_rebound, true},
      {"Bump (fast)", sheet_item::front_fast_bump, false},
      {"Rebound, slow", sheet_item::rear_slow_rebound, false},
      {"Slow bump/rebound", sheet_item::rear_slow_rebound, false},  // it names this one too
      {"Bump", sheet_item::front_fast_rebound, false},
      {"Packers (mm)", sheet_item::front_fast_bump, true},
      {"Anti-roll bar (rear)", sheet_item::rear_ride_height, true},
      {"Anti-roll bar (rear)", sheet_item::rear_anti_roll, false},
      {"Front anti-roll", sheet_item::rear_anti_roll, false},  // the axle aside
      {"Springs", sheet_item::front_ride_height, false},
      {"Spring rate (N/mm)", sheet_item::front_ride_height, true},
      {"Federrate", sheet_item::front_ride_height, false},
      {"", sheet_item::front_slow_bump, false},
      // Another item named by chance, beside a word of the item read alone.
      {"Height (on packers)", sheet_item::front_ride_height, false},
      {"Rebound (low gear)", sheet_item::rear_slow_rebound, false},
      {"Bump (hard brakes)", sheet_item::front_fast_bump, false},
      {"Rear bar (wing 9)", sheet_item::rear_anti_roll, false},
      {"Rear bar (wing 9)", sheet_item::rear_ride_height, true},
      // A word both items share is no word of the item read alone.
      {"Slow bump", sheet_item::front_fast_bump, true},
      {"Fast rebound", sheet_item::front_fast_bump, true},
  };
  for (const label_case& test : cases) {
    SCOPED_TRACE(std::string(test.label));
    EXPECT_EQ(names_another_item(test.label, describe(test.read_as)), test.another);
  }
}

TEST(LineLabels, TakesTheLabelBeforeTheItemsFirstColumn) {
  EXPECT_EQ(line_label("  Spring rate (lb/in)   1200        1349\r\n",
                       describe(sheet_item::front_spring_rate)),
            "Spring rate (lb/in)");
  EXPECT_EQ(line_label("Fast\n", describe(sheet_item::rear_fast_bump)), "Fast");
  // A spring rate's line, whose values start a column early, read as a
  // fast bump: its label is without the number's first digit.
  EXPECT_EQ(line_label("Spring rate (lb/in)     1200       1349\n",
                       describe(sheet_item::front_fast_bump)),
            "Spring rate (lb/in)");
  // A number that is part of the words stays.
  EXPECT_EQ(line_label("Bump 2                    5\n", describe(sheet_item::front_fast_bump)),
            "Bump 2");
}

// How a line nearly begins with a label, or that it does not.
TEST(LineLabels, TellsHowALineNearlyBeginsWithALabel) {
  struct near_case {
    std::string_view line;
    std::string_view label;
    std::optional<std::string_view> how;  // in words
    std::size_t size;
  };
  const near_case cases[] = {
      {"WINGS : 12F/10R\n", "Wings:", "differs from \"Wings:\" in case and spacing", 7},
      {"\t Packers  (mm)  20\n", "Packers (mm)",
       "differs from \"Packers (mm)\" in indentation and "
       "spacing",
       15},
      {"\xEF\xBB\xBF circuit: Monaco\n", "Circuit:",
       "differs from \"Circuit:\" in a byte-order mark before it, indentation and case", 12},
      {"Wings: 12F/10R", "Wings:",
       "begins \"Wings:\" but ends the sheet without a line feed, so "
       "it does not count",
       6},
      {"notes\rCircuit: Monaco\n", "Circuit:", "holds \"Circuit:\" after a carriage return", 14},
      {"Wings 12F/10R\n", "Wings:", std::nullopt, 0},
      {"Packersmm\n", "Packers (mm)", std::nullopt, 0},
      {"xWings:\n", "Wings:", std::nullopt, 0},
      {"\n", "Circuit:", std::nullopt, 0},
  };
  for (const near_case& test : cases) {
    SCOPED_TRACE(std::string(test.line));
    const std::optional<near_label> near = nearly_begins(test.line, test.label);
    ASSERT_EQ(near.has_value(), test.how.has_value());
    if (near) {
      EXPECT_EQ(near_label_words(near->way, near->differences, test.label), *test.how);
      EXPECT_EQ(near->size, test.size);
    }
  }
}

namespace {

// Pieces of lines that nearly hold the walk's labels, or do not quite: the
// labels in other cases and spacing, cut short, after a carriage return,
// the characters a person takes for spaces, and bytes of those.
std::string random_sheet(std::mt19937& random, std::size_t length) {
  const std::string_view pieces[] = {"Circuit:",
                                     "circuit :",
                                     "CIRC",
                                     "Wings:",
                                     "W i n g s",
                                     "wINGS:",
                                     "Packers (mm)",
                                     "packers(mm)",
                                     "Pack",
                                     "\r",
                                     "\rCircuit:",
                                     "\rWings",
                                     "\n",
                                     "\n",
                                     "\n",
                                     "\r\n",
                                     " ",
                                     "  ",
                                     "\t",
                                     "\xC2\xA0",
                                     "\xA0",
                                     "\xEF\xBB\xBF",
                                     "\xBB",
                                     "\xC2",
                                     "C",
                                     "W",
                                     "P",
                                     "c",
                                     "x",
                                     "yz",
                                     "12"};
  std::string text;
  while (text.size() < length) {
    text += pieces[random() % std::size(pieces)];
  }
  return text;
}

const std::string_view walk_labels[] = {"Circuit:", "Wings:", "Packers (mm)", "Packers (mm)"};

}  // namespace

// The filter that lets a search pass over lines in bulk never hides one that
// nearly begins with a label it was made for, alone or with others.
TEST(LineLabels, NoLineNearlyBeginningWithALabelIsFilteredOut) {
  std::mt19937 random(20260105);
  const read_filter both = nearly_beginning({"Wings:", "Circuit:"});
  std::size_t near_lines = 0;
  for (int sample = 0; sample < 20000; ++sample) {
    std::string line = random_sheet(random, 1 + random() % 40);
    line = line.substr(0, line.find('\n') + 1);  // a read ends at its line feed
    for (const std::string_view label : {"Circuit:", "Wings:", "Packers (mm)"}) {
      if (!nearly_begins(line, label)) {
        continue;
      }
      ++near_lines;
      SCOPED_TRACE(testing::PrintToString(line) + " for " + std::string(label));
      EXPECT_TRUE(shown_by(nearly_beginning({label}), line, 0, line));
      if (label != "Packers (mm)") {
        EXPECT_TRUE(shown_by(both, line, 0, line));
      }
    }
  }
  // The samples hold lines of every kind the filter must keep.
  EXPECT_GT(near_lines, 2000u);
}

// A search that shows only the lines the filter shows notes the same first
// near line, where it stands, and finds the same, as one that shows every
// line, for each of the walk's searches in turn.
TEST(LineLabels, AFilteredSearchNotesWhatAnUnfilteredOneNotes) {
  std::mt19937 random(20260106);
  const read_filter every = showing_every_read();
  std::size_t noted = 0;
  for (int sample = 0; sample < 3000; ++sample) {
    const std::string text = random_sheet(random, random() % 600);
    sheet_source filtered = memory_source(text, line_counting::on);
    sheet_source unfiltered = memory_source(text, line_counting::on);
    for (const std::string_view label : walk_labels) {
      const near_label_search fast = search_noting_near(filtered, label, nearly_beginning({label}));
      const near_label_search plain = search_noting_near(unfiltered, label, every);
      ASSERT_EQ(fast, plain) << testing::PrintToString(text) << " for " << label;
      noted += plain.near ? 1u : 0u;
      if (!plain.found) {
        break;
      }
    }
  }
  EXPECT_GT(noted, 1000u);
}
