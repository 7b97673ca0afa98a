/*
 * Checks how a sheet file is cut into lines and how a labelled line is found. The fixture writes
 * the given bytes to a scratch file and opens it; read_line then takes one piece at a time, and
 * find_field reads on until a piece begins with the label. Both move the same sheet_file forward
 * and share its end_of_file flag, so the order of calls decides what comes next.
 */
#include "sheet_reader.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/failure_message.hpp"
#include "support/scratch_dir.hpp"

namespace {

// Both test suites are aliases of this fixture. The path shown differs from the real file name, so
// an error message proves which of the two it uses.
struct sheet_fixture : ::testing::Test {
  scratch_dir dir;

  sheet_file open(std::string_view content) {
    write_file(dir / "sheet", content);
    return sheet_file{.file = dosfs::open_for_reading(dir / "sheet"), .shown_path = "SHEET"};
  }
};

using SheetReader = sheet_fixture;
using FindField = sheet_fixture;

}  // namespace

TEST_F(SheetReader, SplitsAtLineFeedsAndAtTheReadLimit) {
  const std::string full(126, 'a');
  const std::string over(127, 'b');
  // A piece holds 126 characters with its line feed: 125 letters fit whole, while 126 leave the
  // line feed to a read of its own.
  sheet_file sheet = open(full.substr(1) + "\n" + full + "\n" + over + "\r\n" + "last");
  std::string line;
  const std::string expected[] = {full.substr(1) + "\n", full,    "\n",
                                  over.substr(0, 126),   "b\r\n", "last"};
  for (const std::string& want : expected) {
    EXPECT_FALSE(sheet.end_of_file);
    read_line(sheet, line);
    EXPECT_EQ(line, want);
  }
  EXPECT_TRUE(sheet.end_of_file);  // the last line met the end of the file
}

TEST_F(SheetReader, AReadAtTheEndLeavesTheLineAsItWas) {
  sheet_file sheet = open("one\n");
  std::string line;
  read_line(sheet, line);
  EXPECT_FALSE(sheet.end_of_file);
  // The first read stopped at the line feed; only this one meets the end.
  read_line(sheet, line);
  read_line(sheet, line);
  EXPECT_TRUE(sheet.end_of_file);
  EXPECT_EQ(line, "one\n");
}

TEST_F(SheetReader, KeepsEveryByteAcrossBufferRefills) {
  // Lines of varied length, a NUL among them, straddling the read buffer.
  std::string content;
  for (int i = 0; content.size() < 3 * sizeof(sheet_file::buffer); ++i) {
    content += std::string(static_cast<std::size_t>(i % 200), static_cast<char>('A' + i % 26));
    content += (i % 7 == 0) ? std::string("\0\r\n", 3) : std::string("\n");
  }
  sheet_file sheet = open(content);
  std::string line;
  std::string seen;
  while (!sheet.end_of_file) {
    // Without this, the last read, which finds nothing, would leave the old line to be added
    // twice.
    line.clear();
    read_line(sheet, line);
    EXPECT_LE(line.size(), max_line_length);
    seen += line;
  }
  EXPECT_EQ(seen, content);
}

TEST_F(SheetReader, FailsOnAReadError) {
  write_file(dir / "sheet", "Circuit:\n");
  // A stream open only for writing cannot be read.
  sheet_file sheet{.file = dosfs::file_ptr(std::fopen((dir / "sheet").c_str(), "ab")),
                   .shown_path = "SHEET"};
  std::string line;
  EXPECT_EQ(failure_message([&] { read_line(sheet, line); }), "Error: Cannot read SHEET\n");
}

TEST_F(FindField, StopsAtTheFirstLineThatBeginsWithTheLabel) {
  // The lines before the match each miss it narrowly: a leading space, a small letter, no colon.
  sheet_file sheet =
      open("Wings: x\n Circuit: no\ncircuit: no\nCircuit San\nCircuit: Brazil\r\nnext\n");
  std::string line;
  find_field(sheet, line, "Circuit:");
  EXPECT_EQ(line, "Circuit: Brazil\r\n");
  read_line(sheet, line);
  EXPECT_EQ(line, "next\n");
}

TEST_F(FindField, FailsAtTheEndOfTheFile) {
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
  for (const ending& c : cases) {
    SCOPED_TRACE(c.content);
    sheet_file sheet = open(c.content);
    std::string line;
    EXPECT_EQ(failure_message([&] { find_field(sheet, line, c.label); }), c.message);
  }
}
