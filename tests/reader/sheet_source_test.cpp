#include "reader/sheet_source.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "files/file_services.hpp"
#include "support/failure_message.hpp"
#include "support/scratch_dir.hpp"
#include "support/skip_read_by_read.hpp"

namespace {

// Every way a sheet is read: from memory, and from a file in blocks of sizes
// that put block boundaries at every kind of place in a line.
const std::optional<std::size_t> sources[] = {std::nullopt,      1, 2, 7, 125, 126, 127, 128,
                                              default_block_size};

std::string source_name(std::optional<std::size_t> block_size) {
  return block_size ? "file read in blocks of " + std::to_string(*block_size) : "memory";
}

struct sheet_fixture : ::testing::Test {
  scratch_dir dir;
  std::string content;  // what a memory source reads

  sheet_source open(std::string_view text, std::optional<std::size_t> block_size,
                    line_counting counting = line_counting::off) {
    content = text;
    if (!block_size) {
      return memory_source(content, counting);
    }
    write_file(dir / "sheet", text);
    return file_source(files::open_for_reading(dir / "sheet"), "SHEET", *block_size, counting);
  }
};

// Every line a sheet gives, read to its end.
std::vector<std::string> read_all(sheet_source& sheet) {
  std::vector<std::string> lines;
  std::string line;
  while (!sheet.end_of_file) {
    line.clear();
    read_line(sheet, line);
    if (!line.empty()) {
      lines.push_back(line);
    }
  }
  return lines;
}

using SheetSource = sheet_fixture;
using FindLabel = sheet_fixture;

}  // namespace

TEST_F(SheetSource, SplitsAtLineFeedsAndAtTheReadLimit) {
  const std::string full(126, 'a');
  const std::string over(127, 'b');
  const std::string text = full.substr(1) + "\n" + full + "\n" + over + "\r\n" + "last";
  const std::vector<std::string> expected{full.substr(1) + "\n", full,    "\n",
                                          over.substr(0, 126),   "b\r\n", "last"};
  for (const auto block_size : sources) {
    SCOPED_TRACE(source_name(block_size));
    sheet_source sheet = open(text, block_size);
    std::string line;
    for (const std::string& want : expected) {
      EXPECT_FALSE(sheet.end_of_file);
      read_line(sheet, line);
      EXPECT_EQ(line, want);
    }
    EXPECT_TRUE(sheet.end_of_file);  // the last line met the end of the sheet
  }
}

// A read that meets the end before any character is false, and leaves the
// line as it was.
TEST_F(SheetSource, AReadAtTheEndLeavesTheLineAsItWas) {
  for (const auto block_size : sources) {
    SCOPED_TRACE(source_name(block_size));
    // A full-length last line ends its read without meeting the end.
    const std::string full(126, 'f');
    for (const std::string& last : {std::string("one\n"), full}) {
      sheet_source sheet = open(last, block_size);
      std::string line;
      EXPECT_TRUE(read_line(sheet, line));
      EXPECT_FALSE(sheet.end_of_file);
      EXPECT_FALSE(read_line(sheet, line));
      EXPECT_FALSE(read_line(sheet, line));
      EXPECT_TRUE(sheet.end_of_file);
      EXPECT_EQ(line, last);
    }
  }
}

// Lines cut by a block boundary read as if there were none: a 126-character
// read, a CR LF and a line feed split by one, a line ending just at one.
TEST_F(SheetSource, BlockBoundariesDoNotMoveLineEnds) {
  struct split {
    std::string text;
    std::size_t block_size;
    std::vector<std::string> lines;
  };
  const std::string long_line(200, 'x');
  const split cases[] = {
      {long_line + "\n", 100, {long_line.substr(0, 126), long_line.substr(126) + "\n"}},
      {long_line + "\n", 126, {long_line.substr(0, 126), long_line.substr(126) + "\n"}},
      {"Wings: 1\r\nnext\n", 9, {"Wings: 1\r\n", "next\n"}},
      {"Wings: 1\r\nnext\n", 10, {"Wings: 1\r\n", "next\n"}},
      {"ab\ncd", 3, {"ab\n", "cd"}},
      {"ab\ncd", 4, {"ab\n", "cd"}},
  };
  for (const split& c : cases) {
    SCOPED_TRACE(c.text + " in blocks of " + std::to_string(c.block_size));
    sheet_source sheet = open(c.text, c.block_size);
    EXPECT_EQ(read_all(sheet), c.lines);
  }
}

TEST_F(SheetSource, EveryBlockSizeReadsTheSameLines) {
  // Lines of varied length, a NUL and CR LF among them.
  std::string text;
  for (int i = 0; text.size() < 3000; ++i) {
    text += std::string(static_cast<std::size_t>(i * 37 % 260), static_cast<char>('A' + i % 26));
    text += (i % 7 == 0) ? std::string("\0\r\n", 3) : std::string("\n");
  }
  sheet_source in_memory = open(text, std::nullopt);
  const std::vector<std::string> expected = read_all(in_memory);
  std::string joined;
  for (const std::string& line : expected) {
    EXPECT_LE(line.size(), max_line_length);
    joined += line;
  }
  ASSERT_EQ(joined, text);
  for (std::size_t block_size = 1; block_size <= 300; ++block_size) {
    SCOPED_TRACE(source_name(block_size));
    sheet_source sheet = open(text, block_size);
    ASSERT_EQ(read_all(sheet), expected);
  }
}

// The sheet's first bytes are kept as they are read, whatever the blocks,
// and by a label search's bulk skip too: a search that finds nothing has
// read them all.
TEST_F(SheetSource, KeepsTheFirstBytesItRead) {
  std::string text = "x\r";
  for (int i = 0; text.size() < 2 * sheet_start_kept; ++i) {
    text += static_cast<char>('a' + i % 26);
    text += i % 40 == 0 ? "\n" : "";
  }
  for (const std::optional<std::size_t> block_size : sources) {
    SCOPED_TRACE(source_name(block_size));
    sheet_source sheet = open(text, block_size);
    std::string line;
    EXPECT_FALSE(find_label(sheet, line, "Wings:"));
    EXPECT_EQ(sheet_start(sheet), text.substr(0, sheet_start_kept));
  }
  // A sheet shorter than that is kept whole.
  sheet_source short_sheet = open("ab\n", 7);
  std::string line;
  read_line(short_sheet, line);
  EXPECT_EQ(sheet_start(short_sheet), "ab\n");
}

TEST_F(SheetSource, FailsOnAReadError) {
  write_file(dir / "sheet", "Circuit:\n");
  // A stream open only for writing cannot be read.
  sheet_source sheet =
      file_source(files::file_ptr(std::fopen((dir / "sheet").c_str(), "ab")), "SHEET");
  std::string line;
  EXPECT_EQ(failure_message([&] { read_line(sheet, line); }), "Error: Cannot read SHEET\n");
}

TEST_F(FindLabel, StopsAtTheFirstLineThatBeginsWithTheLabel) {
  const std::string text =
      "Wings: x\n Circuit: no\ncircuit: no\nCircuit San\nCircuit: Brazil\r\nnext\n";
  for (const auto block_size : sources) {
    SCOPED_TRACE(source_name(block_size));
    sheet_source sheet = open(text, block_size);
    std::string line;
    ASSERT_TRUE(find_label(sheet, line, "Circuit:"));
    EXPECT_EQ(line, "Circuit: Brazil\r\n");
    EXPECT_EQ(current_line_place(sheet).offset, text.find("Circuit: Brazil"));
    read_line(sheet, line);
    EXPECT_EQ(line, "next\n");
  }
}

// A label at the start of a block, and one that a block boundary cuts.
TEST_F(FindLabel, FindsALabelOnEitherSideOfABlockBoundary) {
  const std::string noise = std::string(30, '-') + "\n";  // 31 characters
  for (const std::size_t block_size : {29u, 30u, 31u, 32u, 35u, 38u, 43u}) {
    SCOPED_TRACE(block_size);
    sheet_source sheet = open(noise + "Packers (mm)  1\n" + "after\n", block_size);
    std::string line;
    ASSERT_TRUE(find_label(sheet, line, "Packers (mm)"));
    EXPECT_EQ(line, "Packers (mm)  1\n");
    EXPECT_EQ(current_line_place(sheet).offset, noise.size());
  }
}

// No label at all begins every line: the first is found, and nothing is
// passed over.
TEST_F(FindLabel, FindsTheFirstLineForNoLabel) {
  for (const bool shown : {false, true}) {
    sheet_source sheet = open("one\ntwo\n", std::nullopt);
    std::string line;
    bool passed = false;
    ASSERT_TRUE(shown ? find_label(sheet, line, "", showing_every_read(),
                                   [&](std::string_view) { passed = true; })
                      : find_label(sheet, line, ""));
    EXPECT_EQ(line, "one\n");
    EXPECT_FALSE(passed);
  }
}

// The walk's message for a label missing is held by ConvertSheet's tests.
TEST_F(FindLabel, IsFalseAtTheEndOfTheSheet) {
  struct ending {
    const char* content;
    const char* label;
  };
  const ending cases[] = {
      {"", "Circuit:"},
      {"Wings:\n", "Packers (mm)"},
      // A last line without a line feed meets the end before it is compared.
      {"x\nWings: 12F/10R", "Wings:"},
  };
  for (const auto block_size : sources) {
    for (const ending& c : cases) {
      SCOPED_TRACE(source_name(block_size) + ": " + c.content);
      sheet_source sheet = open(c.content, block_size);
      std::string line;
      EXPECT_FALSE(find_label(sheet, line, c.label));
      EXPECT_EQ(current_line_place(sheet).offset, std::string_view(c.content).size());
    }
  }
}

namespace {

// The reads of `text` by the read rule, written out plainly: each runs
// through the next line feed, or stops at max_line_length characters.
struct plain_read {
  std::size_t start;
  std::string text;
  bool whole;  // ends in a line feed or is full length
};

std::vector<plain_read> plain_reads(std::string_view text) {
  std::vector<plain_read> reads;
  for (std::size_t at = 0; at < text.size();) {
    plain_read read{.start = at, .text = {}, .whole = false};
    while (at < text.size() && read.text.size() < max_line_length) {
      read.text += text[at++];
      if (read.text.back() == '\n') {
        break;
      }
    }
    read.whole = read.text.size() == max_line_length || read.text.back() == '\n';
    reads.push_back(read);
  }
  return reads;
}

// What the walk's searches must find: for each label in turn, searching on
// from the read after the last one found, the line and where it starts, or
// that it is missing.
struct search_result {
  std::string line;
  std::uint64_t offset = 0;
  bool found = true;
  bool operator==(const search_result&) const = default;
};

std::vector<search_result> plain_searches(std::string_view text,
                                          const std::vector<std::string_view>& labels) {
  const std::vector<plain_read> reads = plain_reads(text);
  std::vector<search_result> results;
  std::size_t next = 0;
  for (const std::string_view label : labels) {
    while (next < reads.size() && !reads[next].text.starts_with(label)) {
      ++next;
    }
    if (next == reads.size() || !reads[next].whole) {
      results.push_back({.line = {}, .offset = text.size(), .found = false});
      break;
    }
    results.push_back({.line = reads[next].text, .offset = reads[next].start, .found = true});
    ++next;
  }
  return results;
}

std::vector<search_result> searches(sheet_source& sheet,
                                    const std::vector<std::string_view>& labels) {
  std::vector<search_result> results;
  std::string line;
  for (const std::string_view label : labels) {
    search_result result;
    result.found = find_label(sheet, line, label);
    if (result.found) {
      result.line = line;
    }
    result.offset = current_line_place(sheet).offset;
    results.push_back(result);
    if (!result.found) {
      break;
    }
  }
  return results;
}

const std::vector<std::string_view> walk_labels{"Circuit:", "Wings:", "Packers (mm)",
                                                "Packers (mm)"};

}  // namespace

// A search passes over long stretches of lines at once. In a sheet longer
// than a few lines, a label must still be found exactly where a read begins:
// after a line feed, or where the read limit cuts a long line, and nowhere
// else.
TEST_F(FindLabel, FindsALabelWhereverAReadBeginsInALongSheet) {
  const std::string filler(300, 'x');
  auto at = [&](std::size_t column) { return filler.substr(0, column) + "Circuit: here\n"; };
  struct placing {
    std::string text;
    std::optional<std::size_t> found;  // where the line found starts
  };
  const std::string span_end = std::string(62, '-') + "\n";  // a line feed at 63
  const placing cases[] = {
      {at(126), 126},
      {at(252), 252},
      {at(125), std::nullopt},
      {at(127), std::nullopt},
      // A line of exactly the read limit: its line feed is a read of its own.
      {filler.substr(0, 126) + "\nCircuit: here\n", 127},
      {filler.substr(0, 126) + "\n" + filler.substr(0, 126) + "Circuit: here\n", 253},
      // Labels at and around the ends of 64-character stretches.
      {span_end + "Circuit: here\n", 63},
      {span_end + "-\nCircuit: here\n", 65},
      {span_end + span_end + "Circuit: here\n", 126},
      {filler + "\n" + span_end + "Circuit: here\n", 364},
      // Only a whole read counts: the last one without a line feed does not,
      // unless it is full length.
      {filler + "\nCircuit: here", std::nullopt},
      {filler + "\n" + filler.substr(0, 126) + "Circuit: here" + std::string(113, 'y'), 301 + 126},
  };
  for (const placing& c : cases) {
    for (const auto block_size : sources) {
      SCOPED_TRACE(source_name(block_size) + ": " + c.text);
      sheet_source sheet = open(c.text, block_size);
      std::string line;
      const bool found = find_label(sheet, line, "Circuit:");
      EXPECT_EQ(found, c.found.has_value());
      if (c.found) {
        EXPECT_EQ(current_line_place(sheet).offset, *c.found);
        EXPECT_TRUE(line.starts_with("Circuit: here"));
      }
    }
  }
}

// Sheets made at random from lines of every length, labels whole and cut
// short, line feeds, CR LF and NUL: the walk's searches find what reading
// every line in turn finds, however the file is cut into blocks.
TEST_F(FindLabel, FindsWhatReadingEveryLineFinds) {
  std::mt19937 random(20240611);
  const std::string pieces[] = {"Circuit: A\n",       "Circuit",    "C", "Wings: 1\r\n", "W",
                                "Packers (mm)",       "Packers ",   "P", "\n",           "\r\n",
                                std::string("\0", 1), " Wings: 2\n"};
  auto noise = [&] {
    std::string run(random() % 200, 'x');
    for (char& c : run) {
      c = static_cast<char>('a' + random() % 26);
    }
    return run;
  };
  for (int sample = 0; sample < 300; ++sample) {
    std::string text;
    const std::size_t length = 200 + random() % 3000;
    while (text.size() < length) {
      text += random() % 3 == 0 ? noise() : pieces[random() % std::size(pieces)];
    }
    const std::vector<search_result> expected = plain_searches(text, walk_labels);
    for (const auto block_size : {std::optional<std::size_t>{}, std::optional<std::size_t>{1},
                                  std::optional<std::size_t>{63}, std::optional<std::size_t>{64},
                                  std::optional<std::size_t>{127}, std::optional<std::size_t>{1000},
                                  std::optional<std::size_t>{default_block_size}}) {
      SCOPED_TRACE(source_name(block_size) + ", sample " + std::to_string(sample));
      sheet_source sheet = open(text, block_size);
      ASSERT_EQ(searches(sheet, walk_labels), expected) << text;
    }
  }
}

// Where the sheet counts its lines, each read knows the line it is on: a
// read cut at the limit stays on its line, and a label search that passes
// over lines in bulk counts them all.
TEST_F(FindLabel, CountsTheLinesItPassesOver) {
  std::string text;
  for (int line = 0; line < 300; ++line) {
    text += "noise " + std::to_string(line) + "\n";
  }
  text += std::string(130, 'x') + "\nCircuit: Monaco\nnext\n";
  for (const auto block_size : sources) {
    SCOPED_TRACE(source_name(block_size));
    sheet_source sheet = open(text, block_size, line_counting::on);
    std::string line;
    ASSERT_TRUE(find_label(sheet, line, "Circuit:"));
    EXPECT_EQ(current_line_place(sheet).number, 302u);
    read_line(sheet, line);
    EXPECT_EQ(current_line_place(sheet).number, 303u);
    EXPECT_EQ(line, "next\n");

    sheet_source cut = open(text.substr(text.size() - 150), block_size, line_counting::on);
    read_line(cut, line);
    EXPECT_EQ(current_line_place(cut).number, 1u);
    EXPECT_EQ(current_line_place(cut).column, 0u);
    read_line(cut, line);  // the rest of the long line
    EXPECT_EQ(current_line_place(cut).number, 1u);
    EXPECT_EQ(current_line_place(cut).column, max_line_length);
    read_line(cut, line);
    EXPECT_EQ(current_line_place(cut).number, 2u);
    EXPECT_EQ(current_line_place(cut).column, 0u);
    EXPECT_EQ(line, "Circuit: Monaco\n");
  }
}

namespace {

// Whether `part` is `whole` with some of its elements left out.
bool in_order_within(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  auto at = whole.begin();
  for (const std::string& wanted : part) {
    at = std::find(at, whole.end(), wanted);
    if (at == whole.end()) {
      return false;
    }
    ++at;
  }
  return true;
}

}  // namespace

// A search that shows the lines it passes over shows the first, then those
// its filter shows, each with its place; the others are passed over unseen
// but counted. A block boundary may show a line more, never one less.
TEST_F(FindLabel, ShowsTheLinesItsFilterShows) {
  const std::string long_line = std::string(130, 'x') + "\n";
  const std::string text =
      "one\n" + long_line + "  circ\nx\rC\nCircuit: Monaco\n" + long_line + "Circuit:";
  read_filter circuit;
  circuit.add(' ', read_filter::leading);
  circuit.add_label("Circ");
  circuit.add('C', read_filter::after_return);
  const std::vector<std::string> every_line{"1:0 one\n", "2:0 xxxxx", "2:126 xxxx\n", "3:0   cir",
                                            "4:0 x\rC\n"};
  const std::vector<std::string> filtered{"1:0 one\n", "3:0   cir", "4:0 x\rC\n"};
  for (const auto block_size : sources) {
    for (const bool every : {false, true}) {
      SCOPED_TRACE(source_name(block_size) + (every ? ", every read" : ", filtered"));
      sheet_source sheet = open(text, block_size, line_counting::on);
      std::vector<std::string> passed;
      const auto note = [&](std::string_view read) {
        passed.push_back(std::to_string(current_line_place(sheet).number) + ":" +
                         std::to_string(current_line_place(sheet).column) + " " +
                         std::string(read.substr(0, 5)));
      };
      const read_filter shown = every ? showing_every_read() : circuit;
      std::string line;
      ASSERT_TRUE(find_label(sheet, line, "Circuit:", shown, note));
      EXPECT_EQ(line, "Circuit: Monaco\n");
      EXPECT_EQ(current_line_place(sheet).offset, 146u);
      EXPECT_EQ(current_line_place(sheet).number, 5u);
      const std::vector<std::string>& expected = every ? every_line : filtered;
      if (block_size) {
        EXPECT_TRUE(in_order_within(expected, passed)) << testing::PrintToString(passed);
      } else {
        EXPECT_EQ(passed, expected);
      }
      // The next search's first line is shown, and so is the sheet's last,
      // without its line feed.
      passed.clear();
      EXPECT_FALSE(find_label(sheet, line, "Circuit:", shown, note));
      ASSERT_FALSE(passed.empty());
      EXPECT_EQ(passed.front(), "6:0 xxxxx");
      EXPECT_EQ(passed.back(), "7:0 Circu");
    }
  }
}
