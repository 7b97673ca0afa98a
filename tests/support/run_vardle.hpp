#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// How the program is started.
struct run_options {
  std::filesystem::path directory;  // the child's working directory
  std::optional<mode_t> umask;      // the child's umask, when set
  // Runs the child with a file-size limit of zero and SIGXFSZ ignored, so
  // that every write that would grow a file fails with EFBIG.
  bool no_file_growth = false;
  // Gives the child /dev/full as its standard output, where every write
  // fails with ENOSPC.
  bool full_standard_output = false;
};

// What one run of the program left behind.
struct run_result {
  int status = -1;  // exit status, or 128 + the signal's number when killed
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs the built program with `arguments` (the program's name not included)
// and waits for it. VARDLE_TEST_PROGRAM and VARDLE_TEST_EMULATOR in the
// environment run another build of it instead, such as the Windows program
// under Wine.
run_result run_vardle(const std::vector<std::string>& arguments, const run_options& options);

// Whether the program under test is the Windows program.
bool testing_windows_program();

// The banner that every run prints first on the standard error stream.
inline const std::string banner = "Tarnvale v0.01 - vardle@example.org\n";

// `text` with the letters a to z in capitals, as the program shows a path.
std::string upper_case(std::string text);
