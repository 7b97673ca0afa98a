// Runs the built program on sheets in a scratch directory and checks what a
// user sees: standard error, the exit status, the setup file's bytes and which
// files exist afterwards.

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "information.hpp"
#include "support/example_setup.hpp"
#include "support/example_sheet.hpp"
#include "support/run_vardle.hpp"
#include "support/scratch_dir.hpp"
#include "support/sheet_line.hpp"
#include "support/zero_sheet.hpp"

namespace fs = std::filesystem;

namespace {

names sorted(names list) {
  std::sort(list.begin(), list.end());
  return list;
}

// Every count of arguments but one gets the sheet's usage, a mode followed by
// more than its one file included: none of them is read.
TEST(Usage, AnythingButOneArgumentIsRefused) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"lap.txt", "lap.txt"},
        std::vector<std::string>{"--check", "lap.txt", "other.txt"},
        std::vector<std::string>{"--decode", "lap.cst", "other.cst"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    scratch_dir dir;
    write_file(dir / "lap.txt", zero_sheet);
    write_file(dir / "other.txt", zero_sheet);
    write_file(dir / "lap.cst", std::string(zero_setup.begin(), zero_setup.end()));
    write_file(dir / "other.cst", std::string(zero_setup.begin(), zero_setup.end()));
    expect_failure(run_in(dir, arguments), "\nUsage: vardle htfile\n");
    EXPECT_EQ(entry_names(dir.path), (names{"lap.cst", "lap.txt", "other.cst", "other.txt"}));
  }
}

// A mode given alone names no file: it gets the usage of that mode, after the
// banner as every usage.
TEST(Usage, ModeWithoutItsFileGetsItsUsage) {
  const struct {
    std::vector<std::string> arguments;
    std::string usage;
  } cases[] = {
      {{"--check"}, "\nUsage: vardle --check [--json] htfile\n"},
      {{"--check", "--json"}, "\nUsage: vardle --check [--json] htfile\n"},
      {{"--decode"}, "\nUsage: vardle --decode setupfile\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    scratch_dir dir;
    // A sheet named as the last argument is not what the mode takes.
    write_file(dir / c.arguments.back(), zero_sheet);
    expect_failure(run_in(dir, c.arguments), c.usage);
    EXPECT_EQ(entry_names(dir.path), names{c.arguments.back()});
  }
}

TEST(Usage, HelpVersionAndTemplateOnlyAsTheSoleArgument) {
  scratch_dir dir;
  write_file(dir / "lap.txt", zero_sheet);
  const run_result version = run_in(dir, {"--version"});
  EXPECT_EQ(version.out, "vardle " VARDLE_VERSION "\n");
  EXPECT_EQ(version.err, "");
  EXPECT_EQ(version.status, 0);

  const run_result help = run_in(dir, {"--help"});
  // The text itself is held to the item table by the Help tests.
  const std::array<const char*, 1> help_argument{"--help"};
  EXPECT_EQ(help.out, information_for(help_argument).value().text);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.status, 0);
  // A name of two characters can never be a sheet's, so the short form
  // takes nothing from anyone.
  const run_result short_help = run_in(dir, {"-h"});
  EXPECT_EQ(short_help.out, help.out);
  EXPECT_EQ(short_help.status, 0);

  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help", "lap.txt"},
        std::vector<std::string>{"lap.txt", "--version"},
        std::vector<std::string>{"--help", "--help"},
        std::vector<std::string>{"--template", "lap.txt"},
        std::vector<std::string>{"lap.txt", "--template"}}) {
    SCOPED_TRACE(arguments[0] + " " + arguments[1]);
    expect_failure(run_in(dir, arguments), "\nUsage: vardle htfile\n");
  }
  EXPECT_EQ(entry_names(dir.path), names{"lap.txt"});
}

// The blank sheet to fill in is the template's file, byte for byte on every
// host: the Windows program adds no carriage return to its lines.
TEST(Usage, TemplateIsTheExampleTemplateFile) {
  scratch_dir dir;
  run_options options;
  options.carriage_returns_kept = true;
  const run_result result = run_in(dir, {"--template"}, options);
  EXPECT_EQ(result.out, read_file(fs::path(VARDLE_EXAMPLES) / "template.txt"));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(entry_names(dir.path), names{});
}

// Output that never arrives is no success.
TEST(Usage, HelpThatCannotBeWrittenFails) {
  scratch_dir dir;
  run_options options;
  options.full_standard_output = true;
  for (const char* request : {"--help", "--version", "--template"}) {
    SCOPED_TRACE(request);
    const run_result result = run_in(dir, {request}, options);
    EXPECT_EQ(result.err, "Error: Cannot write to standard output\n");
    EXPECT_EQ(result.status, 1);
  }
}

// A standard error that takes no messages changes nothing else: a good sheet
// still gives its file and status 0, a bad one status 1 and no file.
TEST(Usage, MessagesThatCannotBeWrittenLeaveTheOutcome) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "checked on the host program only";
  }
  scratch_dir dir;
  write_file(dir / "lap.txt", zero_sheet);
  write_file(dir / "bad.txt", "Circuit: Monaco\n");
  run_options options;
  options.directory = dir.path;
  options.launcher = {"sh", "-c", "exec \"$0\" \"$@\" 2>/dev/full"};
  const run_result good = run_vardle({"lap.txt"}, options);
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(read_bytes(dir / "LAP.CST"), zero_setup);
  EXPECT_EQ(run_vardle({"bad.txt"}, options).status, 1);
  EXPECT_EQ(entry_names(dir.path), (names{"LAP.CST", "bad.txt", "lap.txt"}));
}

// Only the exact words are requests: anything else is a sheet's name.
TEST(Usage, SheetNamedLikeAnOptionIsConverted) {
  for (const auto& [name, setup] : {std::pair<std::string, std::string>{"--help", "--HCSP"},
                                    std::pair<std::string, std::string>{"--version", "--VERSCSN"},
                                    std::pair<std::string, std::string>{"--template", "--TEMPLCSE"},
                                    std::pair<std::string, std::string>{"--check", "--CHCSK"},
                                    std::pair<std::string, std::string>{"--decode", "--DECCSE"}}) {
    SCOPED_TRACE(name);
    scratch_dir dir;
    write_file(dir / name, zero_sheet);
    expect_created(run_in(dir, {"./" + name}), "./" + setup);
    EXPECT_EQ(read_bytes(dir / setup), zero_setup);
  }
}

TEST(Conversion, ZeroSheetGivesTheBaseSetupFile) {
  const struct {
    const char* name;
    std::string sheet;
  } cases[] = {
      {"plain", zero_sheet},
      {"DOS line ends", with_dos_line_ends(zero_sheet)},
      {"wings line before the circuit passed over", wings_line + zero_sheet},
      // The reads after the last line leave it in place; the remaining items
      // scan it again.
      {"ends at the rear packers line", circuit_line + wings_line + axle_block() + packers_line},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    write_file(dir / "lap.txt", c.sheet);
    expect_created(run_in(dir, {"lap.txt"}), "LAP.CST");
    EXPECT_EQ(read_bytes(dir / "LAP.CST"), zero_setup);
    EXPECT_EQ(read_file(dir / "lap.txt"), c.sheet);
    EXPECT_EQ(entry_names(dir.path), (names{"LAP.CST", "lap.txt"}));
  }
}

TEST(Conversion, SetupFileHasTheModeOfANewFile) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "file modes and the umask are POSIX's: Windows has neither";
  }
  for (const auto& [mask, mode] : {std::pair<mode_t, fs::perms>{022, fs::perms(0644)},
                                   std::pair<mode_t, fs::perms>{077, fs::perms(0600)}}) {
    SCOPED_TRACE(mask);
    scratch_dir dir;
    write_file(dir / "lap.txt", zero_sheet);
    run_options options;
    options.umask = mask;
    expect_created(run_in(dir, {"lap.txt"}, options), "LAP.CST");
    EXPECT_EQ(fs::status(dir / "LAP.CST").permissions(), mode);
  }
}

TEST(LabelSearch, MissingLabelEndsTheRunWithoutASetupFile) {
  const std::string circuit_missing = "Error: Cannot find \"Circuit:\" field\n";
  const std::string wings_missing = "Error: Cannot find \"Wings:\" field\n";
  const std::string packers_missing = "Error: Cannot find \"Packers (mm)\" field\n";
  const std::string both_blocks = axle_block() + axle_block() + rear_anti_roll_line;
  const struct {
    const char* name;
    std::string sheet;
    const std::string& message;
  } cases[] = {
      {"empty sheet", "", circuit_missing},
      {"no circuit line", wings_line + both_blocks, circuit_missing},
      {"no wings line", circuit_line + both_blocks, wings_missing},
      {"no packers line", circuit_line + wings_line, packers_missing},
      {"no rear packers line", circuit_line + wings_line + axle_block() + rear_anti_roll_line,
       packers_missing},
      {"label indented", " " + circuit_line + wings_line + both_blocks, circuit_missing},
      {"label in lower case", "circuit: Brazil\n" + wings_line + both_blocks, circuit_missing},
      {"wings label in upper case", circuit_line + "WINGS:" + wings_line.substr(6) + both_blocks,
       wings_missing},
      {"wings line only before the circuit", wings_line + circuit_line + both_blocks,
       wings_missing},
      {"ends after the circuit line", circuit_line, wings_missing},
      // A last line without a line feed is the end of the file, label or not.
      {"ends inside the circuit line", "Circuit: Brazil", circuit_missing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    write_file(dir / "lap.txt", c.sheet);
    expect_failure(run_in(dir, {"lap.txt"}), c.message);
    EXPECT_EQ(entry_names(dir.path), names{"lap.txt"});
  }
}

TEST(SheetNames, SetupFileGoesBesideTheSheetFound) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "names that differ only in case side by side, which Windows cannot hold";
  }
  const struct {
    const char* name;
    // Each file, and whether it holds a sheet that converts; an empty one
    // fails if it is read.
    std::vector<std::pair<std::string, bool>> files;
    std::string argument;
    std::string shown;    // the setup path in the message
    std::string written;  // where the setup file must appear
    names beside;         // the entries of its directory afterwards
  } cases[] = {
      {"upper-case sheet typed in lower case",
       {{"LAP.TXT", true}},
       "lap.txt",
       "LAP.CST",
       "LAP.CST",
       {"LAP.CST", "LAP.TXT"}},
      {"lower-case sheet typed in upper case",
       {{"lap.txt", true}},
       "LAP.TXT",
       "LAP.CST",
       "LAP.CST",
       {"LAP.CST", "lap.txt"}},
      {"exact name preferred",
       {{"LAP.TXT", false}, {"Lap.txt", false}, {"lap.txt", true}},
       "lap.txt",
       "LAP.CST",
       "LAP.CST",
       {"LAP.CST", "LAP.TXT", "Lap.txt", "lap.txt"}},
      {"else the first in byte order",
       {{"LAP.TXT", true}, {"Lap.txt", false}, {"lap.txt", false}},
       "lAp.txt",
       "LAP.CST",
       "LAP.CST",
       {"LAP.CST", "LAP.TXT", "Lap.txt", "lap.txt"}},
      {"directory in upper case",
       {{"SHEETS/lap.txt", true}},
       "sheets/lap.txt",
       "SHEETS/LAP.CST",
       "SHEETS/LAP.CST",
       {"LAP.CST", "lap.txt"}},
      {"directory as typed",
       {{"sheets/lap.txt", true}},
       "sheets/lap.txt",
       "SHEETS/LAP.CST",
       "sheets/LAP.CST",
       {"LAP.CST", "lap.txt"}},
      {"every component in another case",
       {{"sheets/Lap.Txt", true}},
       "Sheets/lAP.tXT",
       "SHEETS/LAP.CST",
       "sheets/LAP.CST",
       {"LAP.CST", "Lap.Txt"}},
      {"numbered sheet",
       {{"monaco.h01", true}},
       "monaco.h01",
       "MONACO.CS1",
       "MONACO.CS1",
       {"MONACO.CS1", "monaco.h01"}},
      {"shortest file name", {{"abc", true}}, "abc", "CSC", "CSC", {"CSC", "abc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    for (const auto& [file, converts] : c.files) {
      fs::create_directories((dir / file).parent_path());
      write_file(dir / file, converts ? zero_sheet : "");
    }
    expect_created(run_in(dir, {c.argument}), c.shown);
    EXPECT_EQ(read_bytes(dir / c.written), zero_setup);
    EXPECT_EQ(entry_names((dir / c.written).parent_path()), c.beside);
  }
}

TEST(SheetNames, ExistingSetupFileOfAnyCaseIsReplaced) {
  const struct {
    const char* name;
    std::string sheet;
    std::string argument;
    std::string shown;     // the setup path in the message
    names existing;        // old setup files, each longer than a setup file
    std::string replaced;  // the one the new file takes the place of
    names beside;          // the entries of its directory afterwards
  } cases[] = {
      {"lower case",
       "lap.txt",
       "lap.txt",
       "LAP.CST",
       {"lap.cst"},
       "lap.cst",
       {"lap.cst", "lap.txt"}},
      {"upper-case name preferred",
       "lap.txt",
       "lap.txt",
       "LAP.CST",
       {"LAP.CST", "lap.cst"},
       "LAP.CST",
       {"LAP.CST", "lap.cst", "lap.txt"}},
      {"else the first in byte order",
       "lap.txt",
       "lap.txt",
       "LAP.CST",
       {"lap.cst", "Lap.Cst"},
       "Lap.Cst",
       {"Lap.Cst", "lap.cst", "lap.txt"}},
      {"in the sheet's directory",
       "SHEETS/lap.txt",
       "sheets/lap.txt",
       "SHEETS/LAP.CST",
       {"SHEETS/lap.cst"},
       "SHEETS/lap.cst",
       {"lap.cst", "lap.txt"}},
      {"not in another directory",
       "SHEETS/lap.txt",
       "sheets/lap.txt",
       "SHEETS/LAP.CST",
       {"lap.cst"},
       "SHEETS/LAP.CST",
       {"LAP.CST", "lap.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    fs::create_directories((dir / c.sheet).parent_path());
    write_file(dir / c.sheet, zero_sheet);
    for (const std::string& file : c.existing) {
      write_file(dir / file, old_setup);
    }
    expect_created(run_in(dir, {c.argument}), c.shown);
    EXPECT_EQ(read_bytes(dir / c.replaced), zero_setup);
    for (const std::string& file : c.existing) {
      if (file != c.replaced) {
        EXPECT_EQ(read_file(dir / file), old_setup) << file;
      }
    }
    EXPECT_EQ(entry_names((dir / c.replaced).parent_path()), c.beside);
  }
}

// Letters beyond ASCII are kept as they are, in the messages and the names.
TEST(SheetNames, NameBeyondAsciiIsFound) {
  const std::string stem = "\u0442\u0440\u0430\u0441\u0441\u0430";  // трасса
  scratch_dir dir;
  write_file(dir / (stem + ".txt"), zero_sheet);
  expect_created(run_in(dir, {stem + ".txt"}), stem + ".CST");
  EXPECT_EQ(read_bytes(dir / (stem + ".CST")), zero_setup);
  EXPECT_EQ(entry_names(dir.path), sorted({stem + ".CST", stem + ".txt"}));
}

// A control byte of a name reaches no terminal: every message shows it as
// "?", and the files keep their names.
TEST(SheetNames, ControlBytesOfANameAreShownAsQuestionMarks) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "Windows names hold no control characters";
  }
  const struct {
    const char* name;
    std::string sheet;  // the file made, or "" for none
    std::string typed;
    std::string setup;  // the setup file made, or "" for none
    std::string message;
  } cases[] = {
      {"an escape sequence, which upper-casing would change", "\x1b[31mlap.txt", "\x1b[31mlap.txt",
       "\x1b[31MLAP.CST", "\nCreated ?[31MLAP.CST setup file.\n"},
      {"carriage return, line feed, tab and delete", "a\rb\nc\td\x7f.txt", "a\rb\nc\td\x7f.txt",
       "A\rB\nC\tD\x7f.CST", "\nCreated A?B?C?D?.CST setup file.\n"},
      {"a sheet that cannot be opened", "", "\x1b]0;x\x07.txt", "",
       "Error: Cannot open ?]0;X?.TXT\n"},
      {"a name too short for a setup name", "", "\x1b\x1b", "",
       "Error: Cannot make a setup file name from ??\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    if (!c.sheet.empty()) {
      write_file(dir / c.sheet, zero_sheet);
    }
    const run_result result = run_in(dir, {c.typed});
    EXPECT_EQ(result.err, banner + c.message);
    EXPECT_EQ(result.status, c.setup.empty() ? 1 : 0);
    names expected;
    if (!c.sheet.empty()) {
      expected.push_back(c.sheet);
    }
    if (!c.setup.empty()) {
      expected.push_back(c.setup);
      EXPECT_EQ(read_bytes(dir / c.setup), zero_setup);
    }
    EXPECT_EQ(entry_names(dir.path), sorted(expected));
  }
}

TEST(SheetNames, SheetThatCannotBeOpened) {
  const struct {
    const char* name;
    std::string argument;
    std::string message;
  } cases[] = {
      {"no such file", "nosuch.txt", "Error: Cannot open NOSUCH.TXT\n"},
      {"no file of that whole name", "lap.tx", "Error: Cannot open LAP.TX\n"},
      {"no such directory", "nodir/lap.txt", "Error: Cannot open NODIR/LAP.TXT\n"},
      {"a directory", "sheets", "Error: Cannot open SHEETS\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    write_file(dir / "lap.txt", zero_sheet);
    fs::create_directory(dir / "SHEETS");
    expect_failure(run_in(dir, {c.argument}), c.message);
    EXPECT_EQ(entry_names(dir.path), (names{"SHEETS", "lap.txt"}));
    EXPECT_EQ(entry_names(dir / "SHEETS"), names{});
  }
}

TEST(SheetNames, LongPathIsKeptWhole) {
  scratch_dir dir;
  const std::string folder(120, 'd');
  fs::create_directory(dir / folder);
  write_file(dir / folder / "lap.txt", zero_sheet);
  const std::string sheet = (dir / folder / "lap.txt").string();

  expect_created(run_in(dir, {sheet}), upper_case(sheet.substr(0, sheet.size() - 3)) + "CST");
  EXPECT_EQ(read_bytes(dir / folder / "LAP.CST"), zero_setup);
  EXPECT_EQ(entry_names(dir / folder), (names{"LAP.CST", "lap.txt"}));
}

// A file name the host allows, however long, gives a setup file of the same
// length.
TEST(SheetNames, LongestFileNameTheHostAllows) {
  scratch_dir dir;
  const std::string sheet = std::string(251, 'n') + ".txt";
  write_file(dir / sheet, zero_sheet);
  const std::string setup = std::string(251, 'n') + ".cst";

  expect_created(run_in(dir, {sheet}), upper_case(setup));
  EXPECT_EQ(read_bytes(dir / upper_case(setup)), zero_setup);
  EXPECT_EQ(entry_names(dir.path), sorted({sheet, upper_case(setup)}));
}

TEST(SetupName, FileNameTooShortIsRefusedBeforeOpening) {
  const struct {
    std::string argument;
    std::string message;
  } cases[] = {
      {"ab", "Error: Cannot make a setup file name from AB\n"},
      {"dir/x", "Error: Cannot make a setup file name from DIR/X\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    scratch_dir dir;
    write_file(dir / "ab", zero_sheet);
    fs::create_directory(dir / "dir");  // with no "x" in it
    expect_failure(run_in(dir, {c.argument}), c.message);
    EXPECT_EQ(entry_names(dir.path), (names{"ab", "dir"}));
    EXPECT_EQ(entry_names(dir / "dir"), names{});
  }
}

TEST(SetupName, SetupFileMustNotReplaceTheSheet) {
  const struct {
    const char* name;
    std::string sheet;  // the file holding the sheet
    // Makes the other names; the setup path then leads to the sheet.
    void (*link)(const fs::path& dir);
    std::string argument;
    std::string message;
  } cases[] = {
      {"same name", "lap.cs1", [](const fs::path&) {}, "lap.cs1",
       "Error: Setup file LAP.CS1 would replace the sheet\n"},
      {"symbolic link in place of the setup file", "lap.txt",
       [](const fs::path& dir) { fs::create_symlink("lap.txt", dir / "LAP.CST"); }, "lap.txt",
       "Error: Setup file LAP.CST would replace the sheet\n"},
      {"hard link of another case", "lap.txt",
       [](const fs::path& dir) { fs::create_hard_link(dir / "lap.txt", dir / "lap.cst"); },
       "LAP.TXT", "Error: Setup file LAP.CST would replace the sheet\n"},
      {"sheet typed as a link to the setup name", "LAP.CST",
       [](const fs::path& dir) { fs::create_symlink("LAP.CST", dir / "lap.txt"); }, "lap.txt",
       "Error: Setup file LAP.CST would replace the sheet\n"},
      // Under DOS the sheet is the only file of that name, so the run would
      // write over it there.
      {"another file of that name in upper case", "race.Cs9",
       [](const fs::path& dir) { write_file(dir / "RACE.CS9", old_setup); }, "race.Cs9",
       "Error: Setup file RACE.CS9 would replace the sheet\n"},
      {"another case variant, typed in a third case", "race.Cs9",
       [](const fs::path& dir) { write_file(dir / "race.cs9", old_setup); }, "RACE.cs9",
       "Error: Setup file RACE.CS9 would replace the sheet\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    write_file(dir / c.sheet, zero_sheet);
    c.link(dir.path);
    const tree before = tree_snapshot(dir.path);
    expect_failure(run_in(dir, {c.argument}), c.message);
    // --check refuses as the conversion does, though it never gets as far as
    // a rename, where the conversion would look once more.
    const run_result check = run_in(dir, {"--check", c.argument});
    EXPECT_EQ(check.err, c.message);
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(tree_snapshot(dir.path), before);
  }
}

// A sheet that is not there is not there, whatever its setup name would be:
// the sheet is looked for first.
TEST(SetupName, MissingSheetWithTheSetupFilesNameCannotBeOpened) {
  scratch_dir dir;
  expect_failure(run_in(dir, {"lap.cst"}), "Error: Cannot open LAP.CST\n");
  const run_result check = run_in(dir, {"--check", "lap.cst"});
  EXPECT_EQ(check.err, "Error: Cannot open LAP.CST\n");
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(entry_names(dir.path), names{});
}

// Messages come in the order of the run: the whole sheet is read before the
// setup file's place is judged, so a sheet with a fault of its own gives its
// own message, whatever waits at the setup name.
TEST(Order, TheSheetsFaultComesBeforeTheSetupFilesPlace) {
  std::string faulty = zero_sheet;
  faulty.replace(faulty.find("Rear anti-roll") + 41, 1, "x");
  const struct {
    const char* name;
    void (*place)(const fs::path& dir);
    std::string message;  // for a sheet without a fault
  } cases[] = {
      {"directory at the setup name",
       [](const fs::path& dir) { fs::create_directory(dir / "LAP.CST"); },
       "Error: Cannot create LAP.CST\n"},
      {"link from the setup name to the sheet",
       [](const fs::path& dir) { fs::create_symlink("lap.txt", dir / "LAP.CST"); },
       "Error: Setup file LAP.CST would replace the sheet\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool sheet_at_fault : {true, false}) {
      scratch_dir dir;
      write_file(dir / "lap.txt", sheet_at_fault ? faulty : zero_sheet);
      c.place(dir.path);
      const tree before = tree_snapshot(dir.path);
      expect_failure(
          run_in(dir, {"lap.txt"}),
          sheet_at_fault ? "Error: Unable to obtain Rear Anti-Roll information\n" : c.message);
      EXPECT_EQ(tree_snapshot(dir.path), before);
    }
  }
}

// The file-size limit makes the first write fail. The sheet sits in a
// lower-case directory so that the message shows the upper-cased path, not the
// file's.
TEST(Writing, FailedWriteKeepsTheOldSetupFile) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "a file-size limit is POSIX's; under it Wine fails the write at a later step";
  }
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "setup file already there" : "no setup file yet");
    scratch_dir dir;
    fs::create_directory(dir / "sheets");
    write_file(dir / "sheets/lap.txt", zero_sheet);
    if (existing) {
      write_file(dir / "sheets/lap.cst", old_setup);
    }
    const tree before = tree_snapshot(dir.path);
    run_options options;
    options.no_file_growth = true;
    expect_failure(run_in(dir, {"sheets/lap.txt"}, options),
                   "Error: Can't write setup to SHEETS/LAP.CST\n");
    EXPECT_EQ(tree_snapshot(dir.path), before);
  }
}

TEST(Writing, FailedRenameLeavesNoTemporary) {
  scratch_dir dir;
  write_file(dir / "lap.txt", zero_sheet);
  fs::create_directory(dir / "LAP.CST");
  write_file(dir / "LAP.CST" / "keep", "kept");

  expect_failure(run_in(dir, {"lap.txt"}), "Error: Cannot create LAP.CST\n");
  EXPECT_EQ(entry_names(dir.path), (names{"LAP.CST", "lap.txt"}));
  EXPECT_EQ(read_file(dir / "LAP.CST" / "keep"), "kept");
}

TEST(Conversion, ExampleSheetGivesItsSetupFile) {
  scratch_dir dir;
  fs::copy_file(example_sheet_path, dir / "belgium.txt");
  expect_created(run_in(dir, {"belgium.txt"}), "BELGIUM.CST");
  EXPECT_EQ(read_bytes(dir / "BELGIUM.CST"), example_setup);
}

// When the sheet ends inside the rear block, each remaining item scans the
// last line again: here the rear slow bump line, 26 and 27.
TEST(Conversion, SheetEndingInsideTheRearBlockRereadsItsLastLine) {
  std::string sheet = circuit_line + wings_line + axle_block() + packers_line;
  for (const char* item : {"Fast bump", "Fast rebound", "Slow bump"}) {
    sheet += sheet_line({{0, item}, {25, "26"}, {55, "27"}});
  }
  scratch_dir dir;
  write_file(dir / "lap.txt", sheet);
  expect_created(run_in(dir, {"lap.txt"}), "LAP.CST");
  const std::vector<std::uint8_t> bytes = read_bytes(dir / "LAP.CST");
  ASSERT_EQ(bytes.size(), 84u);
  const std::pair<std::size_t, std::vector<std::uint8_t>> rear_fields[] = {
      {52, {26, 27}},  // fast bump
      {56, {26, 27}},  // fast rebound
      {60, {26, 27}},  // slow bump
      {64, {26, 27}},  // slow rebound, from the slow bump line again
      {68, {2, 2}},    // spring rate: 26 and 27 in tens
      {72, {52, 54}},  // ride height: doubled
      {76, {0, 0}},    // anti-roll: 27 is in no table entry
  };
  for (const auto& [offset, stored] : rear_fields) {
    SCOPED_TRACE(offset);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(offset) + 2),
              stored);
  }
}

TEST(Conversion, UnreadableSettingEndsTheRunWithoutASetupFile) {
  const std::string front_block = axle_block();
  const struct {
    const char* name;
    std::string sheet;
    const char* message;
  } cases[] = {
      {"gear with a space before its comma",
       circuit_line +
           sheet_line({{0, "Wings:"}, {6, " 0F/ 0R"}, {23, "14 ,17,21,25,28,31"}, {55, "0"}}) +
           front_block + front_block + rear_anti_roll_line,
       "Error: Unable to obtain gear information\n"},
      {"rear packers without their second value",
       circuit_line + wings_line + front_block + sheet_line({{0, "Packers (mm)"}, {25, "10"}}) +
           front_block.substr(packers_line.size()) + rear_anti_roll_line,
       "Error: Unable to obtain Rear Packer information\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    write_file(dir / "lap.txt", c.sheet);
    write_file(dir / "LAP.CST", old_setup);
    expect_failure(run_in(dir, {"lap.txt"}), c.message);
    EXPECT_EQ(read_file(dir / "LAP.CST"), old_setup);
    EXPECT_EQ(entry_names(dir.path), (names{"LAP.CST", "lap.txt"}));
  }
}

}  // namespace
