/*
 * Answers the requests that need no sheet or setup file: the sole argument is compared with each
 * known option, and the whole text to print is returned, not printed. answer_command_line then
 * picks the writer by file_bytes, and takes an empty result as the sign to go on to
 * run_chosen_mode. The help is a constant here; the version and the blank sheet come from their
 * own headers.
 */
#include "information.hpp"

#include <string_view>

#include "sheet_template.hpp"
#include "version.hpp"

namespace {

// The sheet at a glance; the manual page has the whole of it.
constexpr std::string_view help_text = R"(Usage: vardle SHEET
Reads a car-setup sheet and writes its 84-byte setup file beside it:
lap.txt gives LAP.CST. Messages go to standard error; the exit status
is 0 on success and 1 on the first problem.

Lines found by their labels, in this order (columns count from 0):
  Circuit:       the circuit's name, anywhere on the line
  Wings:         wings at 6 (14F/11R), six gears at 23 (13,17,21,25,28,31),
                 brake at 55 (56.5)
  Packers (mm)   front packers at 25 and 55, front anti-roll at 40
    6 lines      fast bump, fast rebound, slow bump, slow rebound
                 at 25 and 55; spring rate, ride height at 24 and 55
  Packers (mm)   rear packers, and the 6 lines after it as for the front
    next line    rear anti-roll at 41

  vardle --check SHEET   what the setup file would hold, item by item, on
                         standard output, each value it would not hold as
                         written marked; writes no file. Status 0, or 2 with
                         marks, or 1 where the conversion would fail
  vardle --decode SETUP  the sheet that gives a setup file, on standard
                         output; status 2 where a byte is one no sheet can
                         write (each named on standard error)
  vardle --template      the blank sheet to fill in, on standard output:
                         vardle --template > lap.txt
  vardle --help, -h      this text
  vardle --version       the version
See "man vardle" for every item and message.
)";

}  // namespace

std::optional<information> information_for(std::span<const char* const> arguments) {
  // The count is tested before arguments[0] is read, so an empty span is never indexed; "--help
  // lap.txt", with two, gives nothing.
  if (arguments.size() != 1) {
    return std::nullopt;
  }
  const std::string_view argument = arguments[0];
  if (argument == "--help" || argument == "-h") {
    return information{.text = std::string(help_text)};
  }
  if (argument == "--version") {
    return information{.text = "vardle " + std::string(program_version) + "\n"};
  }
  // The same bytes as examples/template.txt on every host, so that the
  // sheet saved from it is the one the program fills in for --decode.
  if (argument == "--template") {
    // file_bytes leads to write_standard_output_bytes, which on Windows makes a redirected stdout
    // binary, so that no line feed grows a carriage return.
    return information{.text = std::string(sheet_template), .file_bytes = true};
  }
  // A lone sheet name such as "lap.txt" ends here, and so does a lone "--check", whose usage
  // run_chosen_mode gives.
  return std::nullopt;
}
