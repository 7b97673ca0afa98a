#include "sheet_source.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/failure_message.hpp"
#include "support/scratch_dir.hpp"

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

  sheet_source open(std::string_view text, std::optional<std::size_t> block_size) {
    content = text;
    if (!block_size) {
      return memory_source(content);
    }
    write_file(dir / "sheet", text);
    return file_source(dosfs::open_for_reading(dir / "sheet"), "SHEET", *block_size);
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
using FindField = sheet_fixture;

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

TEST_F(SheetSource, AReadAtTheEndLeavesTheLineAsItWas) {
  for (const auto block_size : sources) {
    SCOPED_TRACE(source_name(block_size));
    // A full-length last line ends its read without meeting the end.
    const std::string full(126, 'f');
    for (const std::string& last : {std::string("one\n"), full}) {
      sheet_source sheet = open(last, block_size);
      std::string line;
      read_line(sheet, line);
      EXPECT_FALSE(sheet.end_of_file);
      read_line(sheet, line);
      read_line(sheet, line);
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

TEST_F(SheetSource, FailsOnAReadError) {
  write_file(dir / "sheet", "Circuit:\n");
  // A stream open only for writing cannot be read.
  sheet_source sheet =
      file_source(dosfs::file_ptr(std::fopen((dir / "sheet").c_str(), "ab")), "SHEET");
  std::string line;
  EXPECT_EQ(failure_message([&] { read_line(sheet, line); }), "Error: Cannot read SHEET\n");
}

TEST_F(FindField, StopsAtTheFirstLineThatBeginsWithTheLabel) {
  const std::string text =
      "Wings: x\n Circuit: no\ncircuit: no\nCircuit San\nCircuit: Brazil\r\nnext\n";
  for (const auto block_size : sources) {
    SCOPED_TRACE(source_name(block_size));
    sheet_source sheet = open(text, block_size);
    std::string line;
    find_field(sheet, line, "Circuit:");
    EXPECT_EQ(line, "Circuit: Brazil\r\n");
    EXPECT_EQ(sheet.line_offset, text.find("Circuit: Brazil"));
    read_line(sheet, line);
    EXPECT_EQ(line, "next\n");
  }
}

// A label at the start of a block, and one that a block boundary cuts.
TEST_F(FindField, FindsALabelOnEitherSideOfABlockBoundary) {
  const std::string noise = std::string(30, '-') + "\n";  // 31 characters
  for (const std::size_t block_size : {29, 30, 31, 32, 35, 38, 43}) {
    SCOPED_TRACE(block_size);
    sheet_source sheet = open(noise + "Packers (mm)  1\n" + "after\n", block_size);
    std::string line;
    find_field(sheet, line, "Packers (mm)");
    EXPECT_EQ(line, "Packers (mm)  1\n");
    EXPECT_EQ(sheet.line_offset, noise.size());
  }
}

TEST_F(FindField, FailsAtTheEndOfTheSheet) {
  struct ending {
    const char* content;
    const char* label;
    const char* message;
  };
  const ending cases[] = {
      {"", "Circuit:", "Error: Cannot find \"Circuit:\" field\n"},
      {"Wings:\n", "Packers (mm)", "Error: Cannot find \"Packers (mm)\" field\n"},
      // A last line without a line feed meets the end before it is compared.
      {"x\nWings: 12F/10R", "Wings:", "Error: Cannot find \"Wings:\" field\n"},
  };
  for (const auto block_size : sources) {
    for (const ending& c : cases) {
      SCOPED_TRACE(source_name(block_size) + ": " + c.content);
      sheet_source sheet = open(c.content, block_size);
      std::string line;
      EXPECT_EQ(failure_message([&] { find_field(sheet, line, c.label); }), c.message);
      EXPECT_EQ(sheet.line_offset, std::string_view(c.content).size());
    }
  }
}
