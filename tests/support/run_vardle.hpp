#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch_dir.hpp"

// How the program is started.
struct run_options {
  std::filesystem::path directory;  // the child's working directory
  std::optional<mode_t> umask;      // the child's umask, when set
  // Runs the child with a file-size limit of zero and SIGXFSZ at its default
  // action (ignored for the Windows program under its emulator), so that a
  // write that would grow a file raises it.
  bool no_file_growth = false;
  // Gives the child /dev/full as its standard output, where every write
  // fails with ENOSPC.
  bool full_standard_output = false;
  // Runs the child under this user and group id (when the tests run as root).
  std::optional<uid_t> user;
  // With `user`: the one supplementary group the child is in besides.
  std::optional<gid_t> supplementary_group;
  // Limits the child's address space to this many bytes.
  std::optional<rlim_t> address_space;
  // Words that start the program: the program's path and the arguments
  // follow them ("sh", "-c", "... exec \"$0\" \"$@\"", for instance).
  std::vector<std::string> launcher;
  // "NAME=value" entries added to the child's environment, each in place of
  // any entry of that name.
  std::vector<std::string> environment;
  // Keeps the carriage returns that the Windows program's text streams put
  // before each line feed, which are dropped otherwise: for output that must
  // be bytes as they are.
  bool carriage_returns_kept = false;
};

// What one run of the program left behind.
struct run_result {
  int status = -1;  // exit status, or 128 + the signal's number when killed
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs the built program with `arguments` (the program's name not included)
// and waits for it. The child starts with the default action for every signal
// and dumps no core. VARDLE_TEST_PROGRAM and VARDLE_TEST_EMULATOR in the
// environment run another build of it instead, such as the Windows program
// under Wine.
run_result run_vardle(const std::vector<std::string>& arguments, const run_options& options);

// Whether the program under test is the Windows program.
bool testing_windows_program();

// Whether `command` (looked up on PATH) runs and exits with status 0.
bool command_works(const std::vector<std::string>& command);

// The banner that every run prints first on the standard error stream, with
// the version and the contact that the build sets.
inline const std::string banner = "Tarnvale v" VARDLE_VERSION " - " VARDLE_CONTACT "\n";

// `text` with the letters a to z in capitals, as the program shows a path.
std::string upper_case(std::string text);

// A directory's names, as entry_names gives them.
using names = std::vector<std::string>;

// What a setup file holds before a run that should replace it, or leave it.
inline const std::string old_setup(200, 'x');

// Runs the program in `dir`.
inline run_result run_in(const scratch_dir& dir, const std::vector<std::string>& arguments,
                         run_options options = {}) {
  options.directory = dir.path;
  return run_vardle(arguments, options);
}

// The run failed with `message` alone after the banner.
inline void expect_failure(const run_result& result, const std::string& message) {
  EXPECT_EQ(result.err, banner + message);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
}

// The run created the setup file at `setup_path`, and said so.
inline void expect_created(const run_result& result, const std::string& setup_path) {
  EXPECT_EQ(result.err, banner + "\nCreated " + setup_path + " setup file.\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
}
