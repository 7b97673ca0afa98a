// Black-box tests of what the Windows program does in its own way: paths
// with drive letters and backslashes opened as typed, the system's own
// case-insensitive names, and replacing a setup file in one step. They run
// when the program under test is the Windows one (under Wine, through the
// wine preset) and are skipped otherwise.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/example_setup.hpp"
#include "support/example_sheet.hpp"
#include "support/run_vardle.hpp"
#include "support/scratch_dir.hpp"

namespace fs = std::filesystem;

namespace {

class WindowsProgram : public testing::Test {
 protected:
  void SetUp() override {
    if (!testing_windows_program()) {
      GTEST_SKIP() << "needs the Windows program: cmake --workflow --preset wine";
    }
  }

  run_result run_in(const std::string& argument, run_options options = {}) {
    options.directory = dir.path;
    return run_vardle({argument}, options);
  }

  scratch_dir dir;
};

// The scratch directory as Windows names it under Wine, whose drive Z: is the
// host's root.
std::string windows_path(const fs::path& path) {
  std::string text = "Z:" + path.string();
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

TEST_F(WindowsProgram, PathIsOpenedAsTyped) {
  fs::create_directory(dir / "sheets");
  fs::copy_file(example_sheet_path, dir / "sheets" / "lap.txt");
  const std::string absolute = windows_path(dir / "sheets");
  const struct {
    const char* name;
    std::string argument;
    std::string shown;
  } cases[] = {
      {"backslashes", "sheets\\lap.txt", "SHEETS\\LAP.CST"},
      {"drive letter", absolute + "\\lap.txt", upper_case(absolute) + "\\LAP.CST"},
      {"another case", "SHEETS\\LAP.TXT", "SHEETS\\LAP.CST"},
      // The system resolves ".." by the text, before it looks for NOSUCH.
      {"dot-dot after a directory that does not exist", "sheets\\nosuch\\..\\lap.txt",
       "SHEETS\\NOSUCH\\..\\LAP.CST"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const run_result result = run_in(c.argument);
    EXPECT_EQ(result.err, banner + "\nCreated " + c.shown + " setup file.\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(read_bytes(dir / "sheets" / "LAP.CST"), example_setup);
    EXPECT_EQ(entry_names(dir / "sheets"), (names{"LAP.CST", "lap.txt"}));
    fs::remove(dir / "sheets" / "LAP.CST");
  }
}

// The new file takes the old one's place in one step, under whatever case
// the old one had, and a failed run leaves the old one whole. The failure
// here is a file-size limit, which Windows does not have: under Wine the
// write fails at a step of its own choosing, so the message is not pinned.
TEST_F(WindowsProgram, ExistingSetupFileIsReplacedInOneStep) {
  fs::copy_file(example_sheet_path, dir / "lap.txt");
  write_file(dir / "lap.cst", old_setup);
  run_options no_growth;
  no_growth.no_file_growth = true;
  const run_result failed = run_in("lap.txt", no_growth);
  EXPECT_TRUE(failed.err.starts_with(banner + "Error: ")) << failed.err;
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(read_file(dir / "lap.cst"), old_setup);
  EXPECT_EQ(entry_names(dir.path), (names{"lap.cst", "lap.txt"}));

  const run_result replaced = run_in("LAP.TXT");
  EXPECT_EQ(replaced.err, banner + "\nCreated LAP.CST setup file.\n");
  EXPECT_EQ(replaced.status, 0);
  const names after = entry_names(dir.path);
  ASSERT_EQ(after.size(), 2u) << testing::PrintToString(after);
  EXPECT_EQ(upper_case(after[0]), "LAP.CST");
  EXPECT_EQ(read_bytes(dir / after[0]), example_setup);
}

TEST_F(WindowsProgram, SetupFileNeverReplacesTheSheet) {
  fs::copy_file(example_sheet_path, dir / "lap.cs1");
  const run_result result = run_in("Lap.Cs1");
  EXPECT_EQ(result.err, banner + "Error: Setup file LAP.CS1 would replace the sheet\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(read_bytes(dir / "lap.cs1"), read_bytes(example_sheet_path));
  EXPECT_EQ(entry_names(dir.path), names{"lap.cs1"});
}

// Ctrl-C while the setup file is being written: the temporary goes, the old
// file stays, and the run ends without success. Under Wine, SIGINT reaches
// the program as the console's Ctrl-C event; strace holds the run in the
// sync of the temporary meanwhile. (Ctrl-Break and closing the console take
// the same handler, but Wine has no signal that delivers them.)
TEST_F(WindowsProgram, CtrlCLeavesNoTemporary) {
  if (!command_works({"strace", "-qq", "-o", "/dev/null", "true"})) {
    GTEST_SKIP() << "needs strace";
  }
  fs::copy_file(example_sheet_path, dir / "lap.txt");
  write_file(dir / "lap.cst", old_setup);
  const fs::path log = log_beside(dir.path);
  run_options options;
  options.launcher = {
      "sh", "-c",
      "log='" + log.string() +
          "'; : >\"$log\"; strace -D -f -qq -o \"$log\" -e trace=fsync "
          "-e inject=fsync:delay_enter=3000000 \"$0\" \"$@\" & pid=$!; "
          "until grep -q 'fsync(' \"$log\"; do sleep 0.01; done; kill -INT $pid; wait $pid"};
  const run_result result = run_in("lap.txt", options);
  const std::string record = read_file(log);
  fs::remove(log);
  EXPECT_EQ(result.err, banner);
  EXPECT_NE(result.status, 0);
  EXPECT_EQ(read_file(dir / "lap.cst"), old_setup);
  EXPECT_EQ(entry_names(dir.path), (names{"lap.cst", "lap.txt"})) << record;
}

// Names are Unicode here: a setup name cannot be cut out of a character.
TEST_F(WindowsProgram, NameEndingBeyondAsciiHasNoSetupName) {
  const std::string name = "\u0442\u0440\u0430\u0441\u0441\u0430";  // трасса
  fs::copy_file(example_sheet_path, dir / name);
  const run_result result = run_in(name);
  EXPECT_EQ(result.err, banner + "Error: Cannot make a setup file name from " + name + "\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(entry_names(dir.path), names{name});
}

}  // namespace
