#include "sheet/line_findings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/example_sheet.hpp"
#include "support/listing_of.hpp"

using enum finding_kind;

// A line taken by its position whose label names another item marks what it
// gives: a line swapped, inserted, written twice or left out.
TEST(LineFindings, HoldsALineReadByPositionToItsLabel) {
  const line_case cases[] = {
      {"two lines swapped",
       [](sheet_lines l) {
         std::swap(line(l, 9), line(l, 10));
         return joined(l);
       },
       "Front Fast Rebound",
       1,
       value_state::marked,
       10,
       55,
       {{labelled_otherwise, 10, 0, 8}}},
      {"a line inserted",
       [](sheet_lines l) {
         l.insert(l.begin() + 9, "Fast bump (kerbs)        6                             6");
         return joined(l);
       },
       "Front Fast Rebound",
       0,
       value_state::marked,
       10,
       25,
       {{labelled_otherwise, 10, 0, 16}, {block_longer, 15, 0, 15}}},
      {"a line written twice, and the rule's mark after the line's",
       [](sheet_lines l) {
         l.insert(l.begin() + 12, line(l, 13));
         return joined(l);
       },
       "Front Ride Height",
       1,
       value_state::marked,
       14,
       55,
       {{labelled_otherwise, 14, 0, 18}, {out_of_range, 14, 55, 58}, {block_longer, 15, 0, 15}}},
      {"a label in capitals, in the plural",
       [](sheet_lines l) {
         line(l, 10).replace(0, 12, "SLOW BUMPS  ");
         return joined(l);
       },
       "Front Fast Rebound",
       0,
       value_state::marked,
       10,
       25,
       {{labelled_otherwise, 10, 0, 9}}},
      {"a line left out",
       [](sheet_lines l) {
         l.erase(l.begin() + 19);  // the rear slow bump
         return joined(l);
       },
       "Rear Slow Bump",
       0,
       value_state::marked,
       20,
       25,
       {{labelled_otherwise, 20, 0, 11}}},
      {"the rear anti-roll's line read as the rear ride height",
       [](sheet_lines l) {
         l.erase(l.begin() + 22);
         return joined(l);
       },
       "Rear Ride Height",
       0,
       value_state::marked,
       23,
       41,
       {{labelled_otherwise, 23, 0, 19}, {out_of_range, 23, 41, 43}}},
  };
  for (const line_case& test : cases) {
    expect_listed(test);
  }
}

// Labels as drivers write them name their items, or name none: neither marks.
TEST(LineFindings, LeavesTheDriversOwnLabelsUnmarked) {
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
        const std::size_t value = text.find_first_not_of(' ', text.find("  "));
        text = std::string(labels[at]) + std::string(value - labels[at].size(), ' ') +
               text.substr(value);
      }
    }
    line(lines, 24).replace(0, 20, "Barra antivuelco    ");
    EXPECT_EQ(marked_values(listing_of(joined(lines))), std::vector<std::string>{});
  }
}

// A value read from the last line again, or from the rest of a line longer
// than a read, is marked, and its row gives its place in the file.
TEST(LineFindings, MarksLinesTheReadRuleTakesOtherwise) {
  const line_case cases[] = {
      {"the sheet ends after the rear packers",
       [](sheet_lines l) {
         l.resize(17);
         return joined(l);
       },
       "Rear Fast Bump",
       1,
       value_state::marked,
       17,
       55,
       {{line_read_again, 17, 0, 56}}},
      {"the sheet ends before the rear anti-roll, without a line feed",
       [](sheet_lines l) {
         l.resize(23);
         return joined(l, false);
       },
       "Rear Anti-Roll",
       0,
       value_state::marked,
       23,
       55,
       {{line_read_again, 23, 0, 56}, {not_a_stiffness, 23, 55, 56}}},
      {"a note past the read's end",
       [](sheet_lines l) {
         line(l, 9) += std::string(70, ' ') + "note";
         return joined(l);
       },
       "Front Fast Rebound",
       0,
       value_state::unreadable,
       9,
       151,
       {{missing, 9, 151, 151}, {long_line, 9, 126, 129}, {block_longer, 14, 0, 15}}},
      {"the lines after it are read one line late",
       [](sheet_lines l) {
         line(l, 9) += std::string(70, ' ') + "note";
         return joined(l);
       },
       "Front Slow Bump",
       0,
       value_state::marked,
       10,
       25,
       {{labelled_otherwise, 10, 0, 11}, {block_longer, 14, 0, 15}}},
      {"a line exactly as long as a read: its last value is whole",
       [](sheet_lines l) {
         line(l, 9) = line(l, 9).substr(0, 26) + std::string(99, ' ') + "2";
         return joined(l);
       },
       "Front Fast Bump",
       1,
       value_state::held,
       9,
       125,
       {}},
      {"and its line end is read as the next line, an empty one",
       [](sheet_lines l) {
         line(l, 9) = line(l, 9).substr(0, 26) + std::string(99, ' ') + "2";
         return joined(l);
       },
       "Front Fast Rebound",
       0,
       value_state::unreadable,
       9,
       151,
       {{missing, 9, 151, 151}, {line_end_read_as_line, 9, 126, 126}, {block_longer, 14, 0, 15}}},
      {"a value the read cuts",
       [](sheet_lines l) {
         line(l, 9).replace(55, 1, std::string(66, ' ') + "2000000");
         return joined(l);
       },
       "Front Fast Bump",
       1,
       value_state::marked,
       9,
       121,
       {{long_line, 9, 121, 125}, {out_of_range, 9, 121, 125}}},
      // The read's end falls inside a "\xE2\x82\xAC" at columns 124 to 126:
      // its last byte begins the next line.
      {"a character the read cuts",
       [](sheet_lines l) {
         line(l, 9) += std::string(124 - line(l, 9).size(), ' ') + "\xE2\x82\xAC" +
                       std::string(24, ' ') + "7";
         return joined(l);
       },
       "Front Fast Rebound",
       0,
       value_state::marked,
       9,
       151,
       {{long_line, 9, 126, 151}, {block_longer, 14, 0, 15}, {cut_character, 9, 126, 126}}},
      // Bytes that make no character together are named, and get no note.
      {"a one-byte encoding's character where the read goes on",
       [](sheet_lines l) {
         line(l, 9) +=
             std::string(126 - line(l, 9).size(), ' ') + "\xA9" + std::string(24, ' ') + "7";
         return joined(l);
       },
       "Front Fast Rebound",
       0,
       value_state::marked,
       9,
       151,
       {{long_line, 9, 126, 151}, {block_longer, 14, 0, 15}}},
      {"a character's start, and too few of the bytes that end it",
       [](sheet_lines l) {
         line(l, 9) +=
             std::string(124 - line(l, 9).size(), ' ') + "\xE2\x82" + std::string(25, ' ') + "7";
         return joined(l);
       },
       "Front Fast Rebound",
       0,
       value_state::marked,
       9,
       151,
       {{long_line, 9, 126, 151}, {block_longer, 14, 0, 15}}},
  };
  for (const line_case& test : cases) {
    expect_listed(test);
  }
  // Its bytes are named on both sides of the cut, and the note shows it
  // whole.
  sheet_lines lines = lines_of(example_sheet());
  std::string& nine = line(lines, 9);
  nine += "x";
  nine += std::string(124 - nine.size(), ' ') + "\xE2\x82\xAC" + std::string(24, ' ') + "7";
  const listed_sheet listing = listing_of(joined(lines));
  const auto said = [&](const listed_value& value, finding_kind kind) {
    std::string out;
    for (const std::uint16_t index : value.findings) {
      if (listing.findings.at(index).kind == kind) {
        append_diagnostic(out, "lap.txt", listing.findings.at(index));
      }
    }
    return out;
  };
  EXPECT_EQ(said(value_of(listing, "Front Fast Rebound"), cut_character),
            "lap.txt:9:127: note: \"\xE2\x82\xAC\" takes columns 124 to 126, one for each of its "
            "bytes, and a read begins at column 126, inside it\n"
            "    9 | <0xAC>                        7\n"
            "      | ^~~~~~\n");
  EXPECT_EQ(said(value_of(listing, "Front Fast Bump", 1), not_read_after_number),
            "lap.txt:9:56: warning: the right value reads 2: the \"x\" after the number is not "
            "read\n"
            "    9 | Fast bump                1                             2x" +
                std::string(124 - 57, ' ') +
                "<0xE2><0x82>\n"
                "      |                                                        ^~\n");
}

// A label search that finds nothing names the line that nearly held its
// label; one that found its label only after such a line marks what it read.
TEST(LineFindings, FindsALabelThatNearlyMatches) {
  const line_case cases[] = {
      {"in lower case",
       [](sheet_lines l) {
         line(l, 5).replace(0, 1, "w");
         return joined(l);
       },
       "Wings",
       0,
       value_state::unreached,
       0,
       0,
       {{label_not_found, 27, 0, 0}, {near_label, 5, 0, 5}}},
      {"indented",
       [](sheet_lines l) {
         line(l, 2).insert(0, "  ");
         return joined(l);
       },
       "Circuit",
       0,
       value_state::unreached,
       0,
       0,
       {{label_not_found, 27, 0, 0}, {near_label, 2, 0, 9}}},
      {"after a byte-order mark",
       [](sheet_lines l) {
         l.erase(l.begin());
         line(l, 1).insert(0, "\xEF\xBB\xBF");
         return joined(l);
       },
       "Circuit",
       0,
       value_state::unreached,
       0,
       0,
       {{label_not_found, 26, 0, 0}, {near_label, 1, 0, 10}, {byte_order_mark_not_space, 1, 0, 2}}},
      {"a carriage return for each line end",
       [](sheet_lines l) {
         std::string sheet = joined(l);
         std::replace(sheet.begin(), sheet.end(), '\n', '\r');
         return sheet;
       },
       "Circuit",
       0,
       value_state::unreached,
       0,
       0,
       {{return_line_ends, 1, 0, 0},
        {label_not_found, 1, 1169, 1169},
        {near_label, 1, 0, 41},
        {return_ends_no_line, 1, 33, 33}}},
      {"the label on a last line without its line feed",
       [](sheet_lines l) {
         l.resize(17);
         return joined(l, false);
       },
       "Rear Packers",
       0,
       value_state::unreached,
       0,
       0,
       {{label_not_found, 17, 57, 57}, {near_label, 17, 0, 11}}},
      {"the front's label without its space: the rear block is read as the front's",
       [](sheet_lines l) {
         line(l, 8).replace(0, 12, "Packers(mm) ");
         return joined(l);
       },
       "Front Fast Bump",
       0,
       value_state::marked,
       18,
       25,
       {{label_found_late, 8, 0, 10}}},
      {"a no-break space in the label",
       [](sheet_lines l) {
         line(l, 8).replace(7, 1, "\xC2\xA0");
         return joined(l);
       },
       "Front Packers",
       1,
       value_state::marked,
       17,
       55,
       {{label_found_late, 8, 0, 12}, {no_break_space_not_space, 8, 7, 8}}},
  };
  for (const line_case& test : cases) {
    expect_listed(test);
  }
}

// A label found only after a line that nearly held it marks everything read
// from there on, not only its line and the one after it: the rest of its
// block, the blocks after it, and the rows left unread. A circuit read
// before the other setup's line that a search passed over is marked too.
TEST(LineFindings, MarksEverythingReadAfterALabelFoundLate) {
  sheet_lines wings_near = lines_of(example_sheet());
  line(wings_near, 5).replace(0, 9, "wings: 15");
  sheet_lines packers_near = lines_of(example_sheet());
  line(packers_near, 8).replace(0, 12, "Packers(mm) ");
  const struct {
    const char* name;
    std::string sheet;
    walk_step first_marked;
    std::uint64_t first_line;  // the first line read after the near one
    found_at late;
    std::vector<found_at> circuit;
  } cases[] = {
      {"the wings: a second setup read whole in place of the first",
       joined(wings_near) + example_sheet(),
       walk_step::wings_line,
       wings_near.size() + 5,
       {label_found_late, 5, 0, 5},
       {{other_setup_passed, wings_near.size() + 2, 0, 15}}},
      {"the front packers: the rear block read as the front's",
       joined(packers_near),
       walk_step::front_packers_line,
       17,
       {label_found_late, 8, 0, 10},
       {}},
  };
  for (const auto& test : cases) {
    const listed_sheet listing = listing_of(test.sheet);
    for (const listed_item& item : listing.items) {
      SCOPED_TRACE(std::string(test.name) + ": " + std::string(item.item->name));
      if (item.item->step == walk_step::circuit_line) {
        EXPECT_EQ(findings_about(listing, item.values[0]), test.circuit);
        continue;
      }
      if (item.item->step < test.first_marked) {
        EXPECT_EQ(item.values[0].state, value_state::held);
        continue;
      }
      if (item.line_found) {
        EXPECT_GE(item.line_number, test.first_line);
      }
      for (const listed_value& value : item.values) {
        EXPECT_EQ(value.state, item.line_found ? value_state::marked : value_state::unreached);
        const std::vector<found_at> found = findings_about(listing, value);
        EXPECT_NE(std::find(found.begin(), found.end(), test.late), found.end());
      }
    }
  }
}

// A label not found after one found late names the near line too, in the
// rows it leaves unread.
TEST(LineFindings, NamesTheNearLineInTheRowsLeftUnread) {
  sheet_lines lines = lines_of(example_sheet());
  line(lines, 8).replace(0, 12, "Packers(mm) ");
  lines.resize(lines.size() - 3);  // the rear anti-roll and what follows
  const listed_sheet listing = listing_of(joined(lines));
  const std::vector<found_at> found =
      findings_about(listing, value_of(listing, "Rear Anti-Roll"), with_notes::yes);
  EXPECT_NE(std::find(found.begin(), found.end(), found_at{label_found_late, 8, 0, 10}),
            found.end());
  EXPECT_EQ(found.front().kind, label_not_found);
}

// A line of a block that the search for the next label passes over, though
// it is labelled as one of the block's items, marks what the block may have
// read wrongly: a line put in before the block's last, or its last written
// twice. The lines that hold their own items are held.
TEST(LineFindings, MarksABlockLongerThanTheWalkTakes) {
  const line_case cases[] = {
      {"a line put in before the block's last",
       [](sheet_lines l) {
         l.insert(l.begin() + 13, "Tyre pressure (psi)     27                             27");
         return joined(l);
       },
       "Front Ride Height",
       0,
       value_state::marked,
       14,
       24,
       {{block_longer, 15, 0, 15}}},
      {"the block's last line written twice, the file keeping the first",
       [](sheet_lines l) {
         line(l, 14) = "Ride height (mm)        25                             28";
         l.insert(l.begin() + 14, "Ride height (mm)        27                             29");
         return joined(l);
       },
       "Front Ride Height",
       1,
       value_state::marked,
       14,
       55,
       {{block_longer, 15, 0, 15}}},
      {"a line the block holds as it should",
       [](sheet_lines l) {
         l.insert(l.begin() + 13, "Tyre pressure (psi)     27                             27");
         return joined(l);
       },
       "Front Fast Bump",
       1,
       value_state::held,
       9,
       55,
       {}},
  };
  for (const line_case& test : cases) {
    expect_listed(test);
  }
  sheet_lines lines = lines_of(example_sheet());
  lines.insert(lines.begin() + 14, line(lines, 14));
  const listed_sheet listing = listing_of(joined(lines));
  const auto longer = std::find_if(listing.findings.begin(), listing.findings.end(),
                                   [](const finding& f) { return f.kind == block_longer; });
  ASSERT_NE(longer, listing.findings.end());
  EXPECT_EQ(
      finding_words(*longer),
      "line 15, labelled \"Ride height (mm)\", is passed over: the block has seven lines, and "
      "the walk takes six");
  // A label that the item's column cuts inside a character names the bytes
  // it holds of it.
  line(lines, 15) = "Ride height (mm)       \xC3\xA9 27                             29";
  const listed_sheet cut = listing_of(joined(lines));
  const auto cut_label = std::find_if(cut.findings.begin(), cut.findings.end(),
                                      [](const finding& f) { return f.kind == block_longer; });
  ASSERT_NE(cut_label, cut.findings.end());
  EXPECT_EQ(finding_words(*cut_label),
            "line 15, labelled \"Ride height (mm)       <0xC3>\", is passed over: the block has "
            "seven lines, and the walk takes six");
}

// Two setups in one sheet: a search that passes over the line that begins
// the second marks what was read from the first; a second setup the walk
// never reaches is a note.
TEST(LineFindings, TellsOfAnotherSetupInTheSheet) {
  {
    SCOPED_TRACE("a circuit noted above the sheet's own");
    const listed_sheet listing = listing_of("Circuit: Canada, next week\n" + example_sheet());
    EXPECT_EQ(findings_about(listing, value_of(listing, "Circuit")),
              (std::vector<found_at>{{other_setup_passed, 3, 0, 15}}));
    std::vector<std::string> marked = marked_values(listing_of(example_sheet()));
    marked.insert(marked.begin(), "Circuit ");
    EXPECT_EQ(marked_values(listing), marked);
    EXPECT_EQ(
        finding_words(listing.findings.at(0)),
        "line 3 begins another setup (\"Circuit: Belgium\"); the circuit is read from line 1");
  }
  {
    SCOPED_TRACE("a second setup below the first");
    const listed_sheet listing = listing_of(example_sheet() + "\n" + example_sheet());
    const std::size_t second = lines_of(example_sheet()).size() + 3;
    EXPECT_EQ(marked_values(listing), marked_values(listing_of(example_sheet())));
    const auto note = std::find_if(listing.findings.begin(), listing.findings.end(),
                                   [](const finding& f) { return f.kind == setup_after; });
    ASSERT_NE(note, listing.findings.end());
    EXPECT_EQ(note->span.line, second);
    EXPECT_EQ(finding_words(*note),
              "line " + std::to_string(second) + " begins another setup, which is not read");
  }
}

// A line above the label that only begins like it, a title or a note whose
// values would not read, or would read the same, marks nothing: it is a
// note.
TEST(LineFindings, NotesANearLineThatWouldReadNothingElse) {
  const struct {
    const char* name;
    std::size_t before;  // the line it is put before, from 1
    std::string_view text;
  } cases[] = {
      {"a title in capitals", 2, "CIRCUIT: BELGIUM - QUALIFYING"},
      {"an indented note", 8, "   Packers (mm) checked after FP2"},
      {"the wings written again, in lower case", 5, ""},
  };
  const std::vector<std::string> example_marks = marked_values(listing_of(example_sheet()));
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    sheet_lines lines = lines_of(example_sheet());
    const std::string text =
        test.text.empty() ? "w" + line(lines, test.before).substr(1) : std::string(test.text);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(test.before - 1), text);
    const listed_sheet listing = listing_of(joined(lines));
    EXPECT_EQ(marked_values(listing), example_marks);
    const auto near = std::find_if(listing.findings.begin(), listing.findings.end(),
                                   [](const finding& f) { return f.kind == near_label; });
    ASSERT_NE(near, listing.findings.end());
    EXPECT_EQ(near->span.line, test.before);
  }
}

// A near label on the rest of a line longer than a read stands at the
// rest's column, and the bytes of a character the read cut before it are
// named, not shown raw.
TEST(LineFindings, PlacesANearLabelOnTheRestOfALongLine) {
  const std::string first_line = std::string(125, 'x') + "\xEF\xBB\xBF note\rCircuit: Belgium\n";
  const listed_sheet listing = listing_of(first_line + example_sheet());
  const auto near = std::find_if(listing.findings.begin(), listing.findings.end(),
                                 [](const finding& f) { return f.kind == near_label; });
  ASSERT_NE(near, listing.findings.end());
  EXPECT_EQ(near->span.line, 1u);
  EXPECT_EQ(near->span.first, 126u);
  EXPECT_EQ(finding_words(*near),
            "line 1 \"<0xBB><0xBF> note<carriage return>Circuit:\" holds \"Circuit:\" after a "
            "carriage return");
}
