// The two commands beside the conversion, run as a user runs them:
// `vardle --check SHEET` and `vardle --decode SETUP`.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/example_setup.hpp"
#include "support/example_sheet.hpp"
#include "support/independent_checksum.hpp"
#include "support/run_vardle.hpp"
#include "support/scratch_dir.hpp"
#include "support/zero_sheet.hpp"

namespace {

// VARDLE_EXAMPLES has to be defined by the build, as the path of the directory that holds
// belgium.txt and template.txt; the tests read both from there and copy what they use into a
// scratch directory.
const std::filesystem::path examples = VARDLE_EXAMPLES;

// The whole report is compared, spacing included, so a changed column width or heading breaks the
// test. The last two columns differ where a byte holds a code: brake 56.5 is (56.5 - 50) / 0.125 =
// 52, spring rate 1200 is held in tens as 120, ride height 25 is doubled to 50, and Belgium is
// entry 10 of the circuit list, counted from 0. The anti-roll bytes are places in a list too:
// front 5500 is entry 7 and rear 750 entry 8.
const std::string belgium_check =
    R"(BELGIUM.CST would hold, from the sheet belgium.txt:
Here and in the texts above, lines count from 1 and columns from 0; the place before each text, SHEET:LINE:COLUMN, counts columns from 1, as editors do.
  Item               Value  Line  Column  As written  File holds  Byte
  Circuit                      2       9  Belgium     Belgium       10
  Wings              front     5       7  14          14            14
  Wings              rear      5      11  11          11            11
  Gears              1         5      23  13          13            13
  Gears              2         5      26  17          17            17
  Gears              3         5      29  21          21            21
  Gears              4         5      32  25          25            25
  Gears              5         5      35  28          28            28
  Gears              6         5      38  31          31            31
  Brake                        5      56  56.5        56.5          52
  Front Anti-Roll              8      40  5500        5500           7
  Front Packers      left      8      25  20          20            20
  Front Packers      right     8      55  22          22            22
  Front Fast Bump    left      9      25  1           1              1
  Front Fast Bump    right     9      55  2           2              2
  Front Fast Rebound left     10      25  3           3              3
  Front Fast Rebound right    10      55  4           4              4
  Front Slow Bump    left     11      25  5           5              5
  Front Slow Bump    right    11      55  6           6              6
  Front Slow Rebound left     12      25  9           9              9
  Front Slow Rebound right    12      55  12          12            12
  Front Spring Rate  left     13      24  1200        1200         120
  Front Spring Rate  right    13      55  1340        1340         134
  Front Ride Height  left     14      24  25          25            50
  Front Ride Height  right    14      55  27          27            54
  Rear Packers       left     17      25  23          23            23
  Rear Packers       right    17      55  24          24            24
  Rear Fast Bump     left     18      25  15          15            15
  Rear Fast Bump     right    18      55  16          16            16
  Rear Fast Rebound  left     19      25  18          18            18
  Rear Fast Rebound  right    19      55  19          19            19
  Rear Slow Bump     left     20      25  26          26            26
  Rear Slow Bump     right    20      55  27          27            27
  Rear Slow Rebound  left     21      25  29          29            29
  Rear Slow Rebound  right    21      55  30          30            30
  Rear Spring Rate   left     22      24  1010        1010         101
  Rear Spring Rate   right    22      55  1120        1120         112
  Rear Ride Height   left     23      24  62          62           124
  Rear Ride Height   right    23      55  63          63           126
  Rear Anti-Roll              24      41  750         750            8
Every value is held as written.
)";

// The expected print of example_setup, down to the last line feed; the text starts right after the
// opening parenthesis, so that no empty line leads it. The layout matters as much as the numbers,
// because the same text is fed back to the conversion and must give the same file. The wrap-round
// examples follow from one byte per value: gear 300 is 300 - 256 = 44, and ride height 130 doubles
// to 260, leaves 4 and reads back as 2.
const std::string belgium_sheet =
    R"(Car setup sheet, read back from its setup file by vardle --decode.

          1         2         3         4         5         6
0123456789012345678901234567890123456789012345678901234567890
Circuit:       Belgium

Wings: 14F/11R  Gears:  13, 17, 21, 25, 28, 31 Brake:    56.5

Front axle               Left           Anti-roll      Right
Packers (mm)              20             5500           22
Fast bump                  1                             2
Fast rebound               3                             4
Slow bump                  5                             6
Slow rebound               9                            12
Spring rate (lb/in)     1200                           1340
Ride height (mm)            25                             27

Rear axle                Left                          Right
Packers (mm)              23                            24
Fast bump                 15                            16
Fast rebound              18                            19
Slow bump                 26                            27
Slow rebound              29                            30
Spring rate (lb/in)     1010                           1120
Ride height (mm)            62                             63
Anti-roll bar (rear)                      750

What each item takes, and what the file keeps of it:
  circuit      Brazil, Pacific, San Marino, Monaco, Spain, Canada,
               France, Great Britain, Germany, Hungary, Belgium, Italy,
               Portugal, Europe, Japan or Australia, with these capitals;
               another name keeps Brazil
  wings        0 to 99                gears        0 to 255
  brake        50 to 81.875 in steps of 0.125, a value between two steps
               taken down to the lower one; 50 or below keeps 50
  packers, bumps and rebounds         0 to 255
  spring rate  0 to 2550, kept in tens: 1349 keeps 1340
  ride height  0 to 127, kept in whole millimetres: 25.5 keeps 25
  anti-roll    front 0, 500, 1000, 1500, 2000, 3000, 4000, 5500, 7500,
               10000 or 12500; rear 0, 50, 100, 150, 200, 300, 400, 550,
               750, 1000 or 1250; another stiffness keeps 0
  A value beyond its range wraps round: gear 300 keeps 44 and -1 keeps 255,
  a brake of 82 keeps 50, a spring rate of 2560 keeps 0, a ride height of
  130 keeps 2.
)";

// Built from the iterator range, so that zero bytes are kept; going through a C string would cut
// the content at the first of them, and write_file would be handed a short setup file.
std::string bytes_text(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// The name is typed in another case than the file has, so this covers the look-up as well as the
// table. The example is copied into the scratch directory first, which keeps the run away from the
// examples themselves.
TEST(Check, ListsWhatTheExampleSheetsFileWouldHold) {
  scratch_dir dir;
  write_file(dir / "belgium.txt", read_file(examples / "belgium.txt"));
  const run_result result = run_in(dir, {"--check", "Belgium.TXT"});
  // The heading names the file found; Windows finds it under the name typed.
  std::string expected = belgium_check;
  if (testing_windows_program()) {
    // Both spellings are 11 characters long, so the replacement moves nothing else in the expected
    // text. The search can start again at the same place, because "Belgium.TXT" no longer matches
    // the lower-case name and the loop therefore moves on.
    for (std::size_t at = expected.find("belgium.txt"); at != std::string::npos;
         at = expected.find("belgium.txt", at)) {
      expected.replace(at, 11, "Belgium.TXT");
    }
  }
  // The sheet people copy starts with no marks: no finding, status 0.
  EXPECT_EQ(result.out, expected);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  // The sheet is still alone in the directory: --check speaks of BELGIUM.CST but must not make it.
  EXPECT_EQ(entry_names(dir.path), names{"belgium.txt"});
}

namespace {

// A brake of 0 is below 50, which the file holds as 50.
std::string sheet_held_as_written() {
  // Works on a copy, so zero_sheet keeps its one marked value for the tests that want it. The
  // label starts its line, so 55 is the brake's column counted from 0. One character gives way to
  // two, which lengthens this line by one but shifts no value, the brake being the last on it.
  std::string sheet = zero_sheet;
  sheet.replace(sheet.find("Wings:") + 55, 1, "50");
  return sheet;
}

}  // namespace

TEST(Check, SaysSoWhenEveryValueIsHeldAsWritten) {
  scratch_dir dir;
  write_file(dir / "lap.txt", sheet_held_as_written());
  const run_result result = run_in(dir, {"--check", "lap.txt"});
  // Findings are printed before the heading, so a report that opens with the heading has none.
  EXPECT_TRUE(result.out.starts_with("LAP.CST would hold, from the sheet lap.txt:\n"))
      << result.out;
  EXPECT_TRUE(result.out.ends_with("\nEvery value is held as written.\n")) << result.out;
  // A marked row has its mark in the first column, so a "!" straight after a line feed would be
  // such a row.
  EXPECT_EQ(result.out.find("\n!"), std::string::npos);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
}

// Where names differ only in case, the heading says which file was read:
// the exact name, else the first in byte order.
TEST(Check, NamesTheSheetItRead) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "the Windows program opens a name as typed, and the system picks its case";
  }
  // The two names must stay two files, so the directory has to tell case apart; otherwise the
  // second write would replace the first and there would be nothing to choose between.
  scratch_dir dir;
  write_file(dir / "lap.txt", sheet_held_as_written());
  write_file(dir / "LAP.TXT", sheet_held_as_written());
  // "Lap.txt" matches neither file exactly, so the order of bytes decides: "L" is 0x4C and "l" is
  // 0x6C, which puts LAP.TXT first. The setup name is LAP.CST in the three cases, so the heading's
  // sheet name is what tells them apart.
  for (const auto& [typed, read] :
       {std::pair{"lap.txt", "lap.txt"}, std::pair{"LAP.TXT", "LAP.TXT"},
        std::pair{"Lap.txt", "LAP.TXT"}}) {
    SCOPED_TRACE(typed);
    const run_result result = run_in(dir, {"--check", typed});
    EXPECT_TRUE(
        result.out.starts_with("LAP.CST would hold, from the sheet " + std::string(read) + ":\n"))
        << result.out;
  }
}

// The look-up, the walk and the messages are the conversion's; no file is
// written whatever the outcome. A sheet that was found is listed as far as
// it was read, even one whose name the conversion refuses before it reads a
// line; one that was not is not listed, and a note says why.
TEST(Check, FailsAsTheConversionWould) {
  std::string unreadable = zero_sheet;
  // The first "Ride height" is the front axle's, and column 55 from 0 is its right value. The
  // finding therefore says 10:56, as places in findings count columns from 1, while its words say
  // column 55.
  unreadable.replace(unreadable.find("Ride height") + 55, 1, "x");
  const struct {
    const char* name;
    // A std::string and not a C string, because the UTF-16 case holds zero bytes: its length of 12
    // is given outright, two for the mark and ten for five characters. Its literal is split after
    // \xFE because the "C" that follows is a hexadecimal digit and would be taken into the escape.
    std::string sheet;
    // Used twice: as the name the sheet is written under and as the name given to the program.
    std::string argument;
    std::string message;
    std::string found;    // the finding first said, or the whole output where nothing is listed
    std::string heading;  // the table's heading, or "" for no table
    std::string listed;   // a row of the table
  } cases[] = {
      {"no such sheet", zero_sheet, "other.txt", "Error: Cannot open OTHER.TXT\n",
       "other.txt: note: OTHER.TXT cannot be opened: no such file or directory\n\n"
       "The sheet is not read: no setup file would be made.\n",
       "", ""},
      {"value missing", unreadable, "lap.txt",
       "Error: Unable to obtain Front Ride Height information\n",
       "lap.txt:10:56: error: the right value must be a number: column 55 holds \"x\"\n",
       "LAP.CST would not be made from the sheet lap.txt, which reads:\n",
       "\nX Front Ride Height  right    10      55  x\n"},
      {"label missing", "Circuit: Monaco\n", "lap.txt", "Error: Cannot find \"Wings:\" field\n",
       "lap.txt:2:1: error: the sheet ends before a line that begins \"Wings:\"\n",
       "LAP.CST would not be made from the sheet lap.txt, which reads:\n",
       "\n- Wings              front     -\n- Wings              rear      -\n"},
      // A sheet saved as UTF-16, as read from its file: said first, at its start.
      {"saved as UTF-16",
       std::string("\xFF\xFE"
                   "C\0i\0r\0\r\0\n\0",
                   12),
       "lap.txt", "Error: Cannot find \"Circuit:\" field\n",
       "lap.txt:1:1: error: the sheet is saved as UTF-16 (it begins with the byte-order mark FF "
       "FE); vardle reads plain text: save it as UTF-8 or ANSI\n",
       "LAP.CST would not be made from the sheet lap.txt, which reads:\n",
       "\n- Circuit                      -\n"},
      // Its fault is the name's, said first though it comes after the
      // sheet's own in the listing.
      {"setup name is the sheet's, of a sheet with a fault", unreadable, "lap.cst",
       "Error: Setup file LAP.CST would replace the sheet\n",
       "lap.cst:10:56: error: the right value must be a number: column 55 holds \"x\"\n",
       "LAP.CST would not be made from the sheet lap.cst, which reads:\n",
       "\nlap.cst: note: the setup file would be the sheet itself, as LAP.CST is named as its own "
       "setup file: named LAP.TXT, the sheet gives it\n"},
      {"name too short", zero_sheet, "ab", "Error: Cannot make a setup file name from AB\n", "", "",
       ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    scratch_dir dir;
    write_file(dir / test.argument, test.sheet);
    if (test.argument == "other.txt") {
      // Moves the sheet away from the name asked for instead of leaving the directory empty, so
      // the count of one entry below holds for this case too.
      std::filesystem::rename(dir / "other.txt", dir / "lap.txt");
    }
    const run_result result = run_in(dir, {"--check", test.argument});
    EXPECT_EQ(result.err, test.message);
    EXPECT_EQ(result.status, 1);
    if (test.heading.empty()) {
      // Without a table the output is compared whole, so a stray heading or row would fail the
      // case; for the name that is too short this means no output at all.
      EXPECT_EQ(result.out, test.found);
    } else {
      // The finding first, then the table.
      EXPECT_TRUE(result.out.starts_with(test.found)) << result.out;
      // The two line feeds require an empty line between the findings and the table, and keep a
      // heading that opens the output from passing.
      const std::size_t heading = result.out.find("\n\n" + test.heading);
      EXPECT_NE(heading, std::string::npos) << result.out;
      EXPECT_NE(result.out.find(test.listed), std::string::npos) << result.out;
    }
    // One entry is the sheet itself; a second would be a setup file left behind by a check.
    EXPECT_EQ(entry_names(dir.path).size(), 1u);
  }
}

// The last line counts each kind of mark with the verb that agrees, and
// leaves out a kind that has none.
TEST(Check, SumsUpTheMarksInWordsThatAgree) {
  const std::string example = marked_example_sheet();
  std::string one_unreadable = example;
  // The 25 characters of label and padding are skipped, so "xx" lands on the front axle's left
  // packers. The right value of that line is then not reached, which gives one X and one "-"; the
  // lines below are still read, or the second count would be higher.
  one_unreadable.replace(one_unreadable.find("Packers (mm)             20") + 25, 2, "xx");
  // Cutting the sheet here takes away the rear axle's seven pairs and the rear anti-roll bar: 7 *
  // 2 + 1 = 15 values that are not read.
  const std::string rear_missing = example.substr(0, example.find("Rear axle"));
  // The zero sheet's one marked value, and none, where the first gear cannot
  // be read.
  std::string one_marked = zero_sheet;
  // Column 23 is the first gear. With it unreadable, the five gears after it are not reached,
  // hence "5 values marked -"; the brake on the same line is still read, and its 0 is the value
  // marked "!".
  one_marked.replace(one_marked.find("Wings:") + 23, 1, "x");
  std::string none_marked = sheet_held_as_written();
  none_marked.replace(none_marked.find("Wings:") + 23, 1, "x");
  // The template's blanks are counted apart from a value that cannot be read.
  const std::string blank = read_file(examples / "template.txt");
  // The two blanks of the front wing become text, so one value moves from "to fill" to "cannot be
  // read": 19 becomes 18 and the other counts stay. The table has 40 values, and the counts add up
  // to that in both cases: 19 + 20 + 1, and 1 + 18 + 20 + 1.
  std::string one_spoiled = blank;
  one_spoiled.replace(one_spoiled.find("Wings: __F") + 7, 2, "xx");
  const struct {
    std::string sheet;
    // A view is enough here, as the texts are literals that outlive the loop; the sheets are built
    // at run time and so are held by value.
    std::string_view last_line;
  } cases[] = {
      {one_unreadable,
       "1 value marked X cannot be read, and 1 value marked - is not read: no setup file would "
       "be made. 3 values marked ! would be held other than as written.\n"},
      {rear_missing,
       "15 values marked - are not read: no setup file would be made. 3 values marked ! would "
       "be held other than as written.\n"},
      {one_marked,
       "1 value marked X cannot be read, and 5 values marked - are not read: no setup file would "
       "be made. 1 value marked ! would be held other than as written.\n"},
      {none_marked,
       "1 value marked X cannot be read, and 5 values marked - are not read: no setup file would "
       "be made.\n"},
      {blank,
       "19 values to fill, and 20 values marked - are not read: no setup file would be made. 1 "
       "value marked ! would be held other than as written.\n"},
      {one_spoiled,
       "1 value marked X cannot be read, 18 values to fill, and 20 values marked - are not read: "
       "no setup file would be made. 1 value marked ! would be held other than as written.\n"},
  };
  for (const auto& test : cases) {
    scratch_dir dir;
    write_file(dir / "lap.txt", test.sheet);
    const run_result result = run_in(dir, {"--check", "lap.txt"});
    // The whole last line, so that nothing stands before its first count.
    const std::size_t last = result.out.rfind('\n', result.out.size() - 2) + 1;
    EXPECT_EQ(std::string_view(result.out).substr(last), test.last_line) << result.out;
    // A value that cannot be read decides the status: it is 1 even where marks "!" alone would
    // give 2.
    EXPECT_EQ(result.status, 1);
  }
}

// Every problem at once: three values that cannot be read, each with its
// line, column and reason, and the conversion's first message.
TEST(Check, ListsEveryValueThatCannotBeRead) {
  std::string sheet = marked_example_sheet();
  // The new gears are 22 characters long and replace 22, though the old list is 17: the five after
  // it, up to the "Br" of the brake's label, are overwritten. That keeps the line's length and so
  // the brake's column; the quoted line shows the rest as "30ake bal:". Gear 1 still reads as 12,
  // but the space before its comma stops the scan, so gear 2 is marked X.
  sheet.replace(sheet.find("13,17,21,25,28,31"), 22, "12 ,16 ,19 ,23 ,26 ,30");
  // The front axle comes first in the sheet, so this finds its line and not the rear one, whose 15
  // would match the same text. Column 25 is the left value, and the right one after it is then not
  // reached.
  sheet.replace(sheet.find("Fast bump                1") + 25, 1, "x");
  // Blanks of the same width keep the line's length. The left value ends at column 27, so the
  // quoted line has 27 spaces up to column 55 and these 4 after it, 31 in all, and the caret
  // stands under column 55.
  sheet.replace(sheet.find("1120"), 4, "    ");
  scratch_dir dir;
  write_file(dir / "lap.txt", sheet);
  const run_result result = run_in(dir, {"--check", "lap.txt"});
  // The conversion stops at its first fault, the gears, so standard error has that one message
  // while the listing goes on to the other two.
  EXPECT_EQ(result.err, "Error: Unable to obtain gear information\n");
  EXPECT_EQ(result.status, 1);
  // The errors first, in the file's order, each quoting its line.
  EXPECT_TRUE(result.out.starts_with(
      std::string(
          "lap.txt:5:26: error: gear 1's comma must follow its digits: column 25 holds a space\n"
          "    5 | Wings: 14F/11R  Gears: 12 ,16 ,19 ,23 ,26 ,30ake bal:   56.5\n"
          "      |                          ^\n") +
      "lap.txt:9:26: error: the left value must be a number: column 25 holds \"x\"\n"
      "    9 | Fast bump                x                             2\n"
      "      |                          ^\n"
      "lap.txt:22:56: error: the right value is missing: nothing is written from column 55 to "
      "the line's end\n"
      "   22 | Spring rate (lb/in)     1010" +
      std::string(31, ' ') +
      "\n"
      "      |                                                        ^\n"
      "lap.txt:13:56: warning: "))
      << result.out;
  // The rows show how far one fault reaches. Gears 3 to 6 and the right front fast bump are the 5
  // values marked "-"; the rear spring rate is missing at the end of its line and takes nothing
  // with it.
  for (const std::string_view listed : {
           "  Gears              1         5      23  12          12            12\n"
           "X Gears              2         5      25\n"
           "- Gears              3         5\n",
           "X Front Fast Bump    left      9      25  x\n",
           "X Rear Spring Rate   right    22      55\n",
           "\n3 values marked X cannot be read, and 5 values marked - are not read: no setup file "
           "would be made. 3 values marked ! would be held other than as written.\n",
       }) {
    EXPECT_NE(result.out.find(listed), std::string::npos) << listed << "\nin\n" << result.out;
  }
  EXPECT_EQ(entry_names(dir.path), names{"lap.txt"});
}

// The destination is judged as the conversion judges it, after the sheet.
TEST(Check, FailsWhereTheSetupFileCannotBeCreated) {
  scratch_dir dir;
  write_file(dir / "lap.txt", sheet_held_as_written());
  // A directory cannot be opened as a file to write, so it blocks the setup name without any
  // change of permissions.
  std::filesystem::create_directory(dir / "LAP.CST");
  const run_result result = run_in(dir, {"--check", "lap.txt"});
  EXPECT_EQ(result.err, "Error: Cannot create LAP.CST\n");
  EXPECT_EQ(result.status, 1);
  // The table is still complete and without marks; the status of 1 comes from the destination
  // alone.
  EXPECT_TRUE(result.out.ends_with("\nEvery value is held as written.\n")) << result.out;
  // The same sheet with a fault of its own gives the sheet's message first.
  std::string faulty = sheet_held_as_written();
  // Column 41 holds the rear anti-roll bar, the last value of the sheet, so the sheet's fault is
  // met as late as it can be and its message must still come before the one about LAP.CST.
  faulty.replace(faulty.find("Rear anti-roll") + 41, 1, "x");
  write_file(dir / "lap.txt", faulty);
  const run_result again = run_in(dir, {"--check", "lap.txt"});
  EXPECT_EQ(again.err, "Error: Unable to obtain Rear Anti-Roll information\n");
  EXPECT_EQ(again.status, 1);
  // What waits at the setup name is said all the same.
  EXPECT_NE(again.out.find("\nlap.txt: note: LAP.CST cannot be created: a directory has that "
                           "name\n"),
            std::string::npos)
      << again.out;
  // The extra parentheses are needed: braces do not shield a comma from the macro, which would
  // otherwise take the two names as separate arguments.
  EXPECT_EQ(entry_names(dir.path), (names{"LAP.CST", "lap.txt"}));
}

// A setup name that surprises is said with why, and the conversion makes
// that very file; a setup file given in place of its sheet is told so, and
// the command the note gives prints its sheet.
TEST(Check, NotesTheSetupNameWhereItSurprises) {
  scratch_dir dir;
  write_file(dir / "monaco", sheet_held_as_written());
  // Worked through: MONACO has "A" and "C" as third and second from the end, and putting "CS"
  // there gives MONCSO, the last letter staying. In LAP.TXT the same two places are "TX", which is
  // why a three-character extension gives .CST.
  const run_result check = run_in(dir, {"--check", "monaco"});
  EXPECT_TRUE(check.out.starts_with(
      "monaco: note: the setup file is MONCSO: the third and second characters from the end of "
      "a sheet's name become \"CS\" (LAP.TXT gives LAP.CST), and MONACO has no "
      "three-character extension\n\nMONCSO would hold, from the sheet monaco:\n"))
      << check.out;
  EXPECT_EQ(check.status, 0);
  // The check is followed by a real conversion of the same sheet, so the name in the note is
  // compared with the file that is made and not just with the wording.
  expect_created(run_in(dir, {"monaco"}), "MONCSO");

  write_file(dir / "MONACO.CST", bytes_text(example_setup));
  // The rule for setup names turns MONACO.CST into itself, so this fails as a sheet that would be
  // replaced, before its content matters; the note comes from what the file holds.
  const run_result given = run_in(dir, {"--check", "MONACO.CST"});
  EXPECT_EQ(given.err, "Error: Setup file MONACO.CST would replace the sheet\n");
  EXPECT_EQ(given.status, 1);
  const std::string note =
      "MONACO.CST: note: MONACO.CST looks like a setup file: `vardle --decode MONACO.CST` gives "
      "its sheet\n";
  EXPECT_NE(given.out.find("\n" + note), std::string::npos) << given.out;
  const run_result decoded = run_in(dir, {"--decode", "MONACO.CST"});
  EXPECT_EQ(decoded.out, belgium_sheet);
  EXPECT_EQ(decoded.status, 0);
}

// Where the conversion cannot open the sheet or create its setup file, the
// check says why in a note, before it fails with the conversion's message,
// unchanged; the note is on no line of the sheet. Those that need another
// user are in file_safety_test.cpp.
TEST(Check, SaysWhyTheSystemRefusesAFile) {
  const struct {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing;
    // it puts the obstacle in place after the sheet has been written.
    void (*place)(const std::filesystem::path& dir);
    std::string argument;
    std::string message;
    std::string note;
    bool posix_only;
  } cases[] = {
      {"no such directory", [](const std::filesystem::path&) {}, "nodir/lap.txt",
       "Error: Cannot open NODIR/LAP.TXT\n",
       "nodir/lap.txt: note: NODIR/LAP.TXT cannot be opened: no such file or directory\n", false},
      {"a directory named as the sheet",
       [](const std::filesystem::path& dir) { std::filesystem::create_directory(dir / "Sheets"); },
       "sheets", "Error: Cannot open SHEETS\n",
       "sheets: note: SHEETS cannot be opened: a directory has that name\n", false},
      {"a directory at the setup name",
       [](const std::filesystem::path& dir) { std::filesystem::create_directory(dir / "lap.cst"); },
       "lap.txt", "Error: Cannot create LAP.CST\n",
       "lap.txt: note: LAP.CST cannot be created: a directory has that name\n", false},
      {"a link at the setup name into a directory that is not there",
       [](const std::filesystem::path& dir) {
         // The target is taken from the link's own directory, where "nowhere" does not exist. The
         // link itself is there, but creating a file through it fails, hence "no such file or
         // directory" for a name that a listing would show.
         std::filesystem::create_symlink("nowhere/lap.cst", dir / "LAP.CST");
       },
       "lap.txt", "Error: Cannot create LAP.CST\n",
       "lap.txt: note: LAP.CST cannot be created: no such file or directory\n", true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    if (test.posix_only && testing_windows_program()) {
      // Leaves out this case and goes on; GTEST_SKIP would end the test and drop the cases after
      // it.
      continue;
    }
    scratch_dir dir;
    write_file(dir / "lap.txt", sheet_held_as_written());
    test.place(dir.path);
    // Taken once the obstacle is in place and compared after the three runs, so neither the failed
    // conversion nor the two checks may add, remove or change anything.
    const tree before = tree_snapshot(dir.path);
    // The conversion runs first, against the same directory, to show that the message expected
    // from the check is really the one the conversion gives.
    expect_failure(run_in(dir, {test.argument}), test.message);
    const run_result check = run_in(dir, {"--check", test.argument});
    EXPECT_EQ(check.err, test.message);
    EXPECT_EQ(check.status, 1);
    // The added line feed asks for an empty line straight after the note, so the note has to be
    // the first finding and the end of its group.
    EXPECT_TRUE(check.out.starts_with(test.note + "\n")) << check.out;
    // The same as a finding of the document, on line 0.
    const run_result json = run_in(dir, {"--check", "--json", test.argument});
    EXPECT_EQ(json.err, test.message);
    EXPECT_EQ(json.status, 1);
    // Skips the 8 characters of ": note: " to get the bare words. They still end in the line feed
    // of the printed form, which the JSON text does not have, so it is cut off below.
    const std::string words = test.note.substr(test.note.find(": note: ") + 8);
    EXPECT_NE(json.out.find(R"("severity":"note","item":null,"itemIndex":null,"value":null,)"
                            R"("valueIndex":null,"place":"the files",)"
                            R"("span":{"line":0,"first":0,"last":0,"offset":0})"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"text\":\"" + words.substr(0, words.size() - 1) + "\"}"),
              std::string::npos)
        << json.out;
    EXPECT_EQ(tree_snapshot(dir.path), before);
  }
}

TEST(Check, MarksAValueWithWhatTheFileHoldsInstead) {
  scratch_dir dir;
  std::string sheet = sheet_held_as_written();
  // Both names have six letters, so the line keeps its length. A name outside the list is held as
  // byte 0, which is Brazil, and that is why the row shows Brazil beside Zolder.
  sheet.replace(sheet.find("Brazil"), 6, "Zolder");
  write_file(dir / "lap.txt", sheet);
  const run_result result = run_in(dir, {"--check", "lap.txt"});
  EXPECT_TRUE(
      result.out.starts_with("lap.txt:2:10: warning: no circuit of the list is on this "
                             "line: the file holds Brazil\n"))
      << result.out;
  EXPECT_NE(
      result.out.find("\n! Circuit                      2       9  Zolder      Brazil         0\n"),
      std::string::npos)
      << result.out;
  EXPECT_TRUE(
      result.out.ends_with("\n1 value marked !: the file would hold it other than as "
                           "written.\n"));
  // Status 2 lies between the other two: a setup file would be made, unlike with 1, but it would
  // not hold the sheet as written, unlike with 0.
  EXPECT_EQ(result.status, 2);
}

// The sheet's own control bytes never reach the terminal: each is shown by
// a name, in its row and in its reason.
TEST(Check, ShowsControlBytesOfTheSheetByName) {
  std::string sheet = sheet_held_as_written();
  // Two characters give way to six: the digit, the escape byte and "[31m". The value still reads
  // as 1, so the sheet converts and the rest of the text is reported as not read. The escape byte
  // is at column 26 from 0, hence the note at 5:27.
  sheet.replace(sheet.find("Fast bump") + 25, 2, "1\x1b[31m");
  scratch_dir dir;
  write_file(dir / "lap.txt", sheet);
  const run_result result = run_in(dir, {"--check", "lap.txt"});
  EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << result.out;
  // The quoted line names it, and the underline follows the name.
  EXPECT_TRUE(result.out.starts_with(
      "lap.txt:5:26: warning: the left value reads 1: the \"<0x1B>[31m\" after the number is "
      "not read\n"
      "    5 | Fast bump                1<0x1B>[31m                            0\n"
      "      |                          ^~~~~~~~~~~\n"
      "lap.txt:5:27: note: a control character is text to the scan, though a screen hides it\n"
      "    5 | Fast bump                1<0x1B>[31m                            0\n"
      "      |                           ^~~~~~\n"))
      << result.out;
  // The row has to show the name as well: the column of text as written comes from the sheet too,
  // and its width is counted with the six characters of "<0x1B>", not with one byte.
  EXPECT_NE(result.out.find(
                "\n! Front Fast Bump    left      5      25  1<0x1B>[31m  1              1\n"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(result.status, 2);
}

TEST(Decode, PrintsTheSheetThatGivesTheFile) {
  scratch_dir dir;
  // Written in lower case and asked for in upper case, so --decode has to find its file by the
  // same look-up without regard to case as --check.
  write_file(dir / "belgium.cst", bytes_text(example_setup));
  const run_result result = run_in(dir, {"--decode", "BELGIUM.CST"});
  EXPECT_EQ(result.out, belgium_sheet);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);

  // Converted back by the program, the sheet gives the same 84 bytes.
  write_file(dir / "back.txt", result.out);
  expect_created(run_in(dir, {"back.txt"}), "BACK.CST");
  // Closes the circle from file to sheet to file; a value printed in the wrong column or rounded
  // differently would show here even if the text above had been changed to match.
  EXPECT_EQ(read_bytes(dir / "BACK.CST"), example_setup);
}

TEST(Decode, RefusesWhatIsNotASetupFile) {
  std::string damaged = bytes_text(example_setup);
  // Byte 60 is among the first 80, which the checksum covers, and the stored checksum is left
  // alone. Length and signature still hold, so the refusal has to come from the checksum; this
  // needs an example_setup with another value than 1 there.
  damaged[60] = 1;
  // The signature's last byte wrong, and the checksum made good for it.
  std::vector<std::uint8_t> last_signature_byte = example_setup;
  // Flipping one bit gives a wrong byte whatever the right one is. The signature is bytes 0 to 4,
  // so this also catches a comparison that stops one byte early.
  last_signature_byte[4] ^= 0x40;
  const std::array<std::uint8_t, 4> checksum = independent_checksum(last_signature_byte);
  // The checksum is worked out after the change and stored in the last 4 of the 84 bytes. With it
  // correct, the signature is the one thing left to refuse the file for.
  std::copy(checksum.begin(), checksum.end(), last_signature_byte.begin() + 80);
  const struct {
    const char* name;
    std::string content;
    std::string message;
  } cases[] = {
      {"a sheet", read_file(examples / "belgium.txt"),
       "Error: LAP.CST is not a setup file: it is not 84 bytes long\n"},
      {"no signature", std::string(84, '\0'),
       "Error: LAP.CST is not a setup file: it does not begin with the signature\n"},
      {"the signature's last byte wrong", bytes_text(last_signature_byte),
       "Error: LAP.CST is not a setup file: it does not begin with the signature\n"},
      {"damaged", damaged,
       "Error: LAP.CST is damaged: its checksum does not match its first 80 bytes\n"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    scratch_dir dir;
    write_file(dir / "lap.cst", test.content);
    const run_result result = run_in(dir, {"--decode", "lap.cst"});
    EXPECT_EQ(result.err, test.message);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
  }
  scratch_dir dir;
  std::filesystem::create_directory(dir / "lap.cst");
  // A directory and a name that does not exist give the same message, unlike --check, which adds a
  // note with the reason.
  for (const char* name : {"lap.cst", "none.cst"}) {
    const run_result result = run_in(dir, {"--decode", name});
    EXPECT_EQ(result.err, "Error: Cannot open " + upper_case(name) + "\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
  }
}

// A refusal shows the file's name by the "?" rule: an escape sequence in the
// name never reaches the terminal, and a line feed never splits the message.
TEST(Decode, RefusalShowsControlBytesOfTheNameAsQuestionMarks) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "Windows names hold no control characters";
  }
  scratch_dir dir;
  // The file is empty so that it can be opened but is refused for its length, which gives a
  // message that has to quote the name. Apart from the two control bytes, which become "?", the
  // name is shown in upper case.
  write_file(dir / "e\x1b[31mred\n.cst", "");
  const run_result result = run_in(dir, {"--decode", "e\x1b[31mred\n.cst"});
  EXPECT_EQ(result.err, "Error: E?[31MRED?.CST is not a setup file: it is not 84 bytes long\n");
  EXPECT_EQ(result.status, 1);
}

TEST(Decode, NamesEachByteNoSheetCanWrite) {
  std::vector<std::uint8_t> file = example_setup;
  file[5] = 20;   // circuit
  // Byte 47 belongs to no value of a sheet, so a file made by the conversion holds 0 there and the
  // printed sheet has no place for the 9.
  file[47] = 9;   // never written
  // A ride height is kept in whole millimetres and stored doubled, so a sheet gives an even byte.
  // 51 is taken down to 50, which the sheet writes as 25. The circuit above is out of range in the
  // same way: 20 lies past 15, the last of the 16.
  file[74] = 51;  // front ride height, odd
  const std::array<std::uint8_t, 4> checksum = independent_checksum(file);
  // Without a matching checksum the file would be refused as damaged, and no byte would be named.
  std::copy(checksum.begin(), checksum.end(), file.begin() + 80);
  scratch_dir dir;
  write_file(dir / "odd.cst", bytes_text(file));
  const run_result result = run_in(dir, {"--decode", "odd.cst"});
  EXPECT_EQ(result.err,
            "Warning: byte 5 (Circuit) holds 20, which no sheet can write; the sheet gives 15 "
            "(Australia)\n"
            "Warning: byte 47 (never written) holds 9, which no sheet can write; the sheet gives "
            "0\n"
            "Warning: byte 74 (Front Ride Height left) holds 51, which no sheet can write; the "
            "sheet gives 50 (25)\n");
  // The sheet is printed in spite of the warnings; status 2 tells the caller that converting it
  // back cannot give this file.
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.out.find("Circuit:     Australia\n"), std::string::npos) << result.out;
}

// --decode gives status 0 only for a sheet that --check marks nowhere: a
// rear wing byte of 253 comes back as -3R, which gives the same 84 bytes but
// is marked, and --decode names it.
TEST(Decode, ItsStatusIsTheCheckOfTheSheetItPrints) {
  std::vector<std::uint8_t> negative_wing = zero_setup;
  // A wing of -3 wraps round to 256 - 3 = 253, so the byte can come from a sheet, though from one
  // outside the range of 0 to 99.
  negative_wing[33] = 253;
  const std::array<std::uint8_t, 4> checksum = independent_checksum(negative_wing);
  std::copy(checksum.begin(), checksum.end(), negative_wing.begin() + 80);
  const struct {
    const char* name;
    std::vector<std::uint8_t> file;
    std::string warnings;
    int status;
  } cases[] = {
      {"example", example_setup, "", 0},
      {"negative wing", negative_wing,
       "Warning: byte 33 (Wings rear) holds 253, which the sheet writes as -3, a text that "
       "vardle --check marks: a wing holds 0 to 99\n",
       2},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    scratch_dir dir;
    write_file(dir / "lap.cst", bytes_text(test.file));
    const run_result decoded = run_in(dir, {"--decode", "lap.cst"});
    EXPECT_EQ(decoded.err, test.warnings);
    EXPECT_EQ(decoded.status, test.status);
    write_file(dir / "back.txt", decoded.out);
    // The status expected of --decode is asked of --check on the printed sheet as well, which ties
    // the two commands together and not just each to a number.
    EXPECT_EQ(run_in(dir, {"--check", "back.txt"}).status, test.status);
    expect_created(run_in(dir, {"back.txt"}), "BACK.CST");
    // The bytes must match even where the status is 2: here the warning is about how the value is
    // written, not about a byte that gets lost.
    EXPECT_EQ(read_bytes(dir / "BACK.CST"), test.file);
  }
}

TEST(Usage, CommandOutputThatCannotBeWrittenFails) {
  scratch_dir dir;
  write_file(dir / "lap.txt", zero_sheet);
  write_file(dir / "lap.cst", bytes_text(zero_setup));
  run_options options;
  // Makes the run's standard output one that cannot take what is written. The failure must then
  // win over the command's own result: zero_sheet with its brake of 0 would otherwise give --check
  // status 2.
  options.full_standard_output = true;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--check", "lap.txt"},
        std::vector<std::string>{"--decode", "lap.cst"}}) {
    SCOPED_TRACE(arguments[0]);
    const run_result result = run_in(dir, arguments, options);
    EXPECT_EQ(result.err, "Error: Cannot write to standard output\n");
    EXPECT_EQ(result.status, 1);
  }
}

// With --json, the same findings and table as one JSON document, with the
// same status and message; --json elsewhere is a sheet's name.
TEST(Check, GivesItsFindingsAsJson) {
  std::string sheet = sheet_held_as_written();
  // The "50" at columns 55 and 56 becomes four characters, so the finding's span runs from 55 to
  // 58, both ends included. The scan stops at the comma: 58 is the number and ",5" the rest. The
  // itemIndex counts from 0, with Circuit, Wings and Gears before Brake, which gives 3.
  sheet.replace(sheet.find("Wings:") + 55, 2, "58,5");
  scratch_dir dir;
  write_file(dir / "lap.txt", sheet);
  const run_result result = run_in(dir, {"--check", "--json", "lap.txt"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(result.out.starts_with(
      R"({"sheet":"lap.txt","setupFile":"LAP.CST","converts":true,"findings":[)"
      R"({"kind":"not-read-after-number","severity":"warning","item":"Brake","itemIndex":3,)"
      R"("value":"","valueIndex":0,"place":"line 3","span":{"line":3,"first":55,"last":58,)"))
      << result.out;
  EXPECT_NE(result.out.find(R"("details":{"value":"the brake","number":"58","rest":",5"},)"
                            R"("text":"the brake reads 58: the \",5\" after the number is not )"
                            R"(read"})"),
            std::string::npos)
      << result.out;
  // The line feed stands in an ordinary literal because a raw string would keep \n as two
  // characters. Ending on the brace and one line feed means that nothing may follow the document.
  EXPECT_TRUE(result.out.ends_with(
      R"("marked":1,"unreadable":0,"toFill":0,"unreached":0,"summary":"1 value marked !: the )"
      R"(file would hold it other than as written."})"
      "\n"))
      << result.out;

  std::string unreadable = sheet;
  unreadable.replace(unreadable.find("Ride height") + 55, 1, "x");
  write_file(dir / "lap.txt", unreadable);
  const run_result failed = run_in(dir, {"--check", "--json", "lap.txt"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "Error: Unable to obtain Front Ride Height information\n");
  EXPECT_TRUE(failed.out.starts_with(
      R"({"sheet":"lap.txt","setupFile":"LAP.CST","converts":false,"findings":[)"
      R"({"kind":"not-a-number","severity":"error",)"))
      << failed.out;
  EXPECT_EQ(entry_names(dir.path), names{"lap.txt"});
}
