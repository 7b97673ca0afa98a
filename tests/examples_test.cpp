// The sheets shipped in examples/, run through the built program as a user
// would run them.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/example_setup.hpp"
#include "support/run_vardle.hpp"
#include "support/scratch_dir.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path examples = VARDLE_EXAMPLES;

// Fills each blank of `sheet` (a run of underscores), in order, with the next
// of `values`, ending at the blank's last character as the template asks.
std::string fill_blanks(std::string sheet, const std::vector<std::string>& values) {
  std::size_t next = 0;
  for (std::size_t at = sheet.find('_'); at != std::string::npos; at = sheet.find('_', at)) {
    const std::size_t end = sheet.find_first_not_of('_', at);
    const std::size_t width = end - at;
    EXPECT_LT(next, values.size()) << "more blanks than values";
    const std::string& value = next < values.size() ? values[next++] : std::string();
    EXPECT_LE(value.size(), width) << value << " does not fit its blank at " << at;
    sheet.replace(at, width, std::string(width - std::min(width, value.size()), ' ') + value);
    at = end;
  }
  EXPECT_EQ(next, values.size()) << "fewer blanks than values";
  return sheet;
}

run_result convert_in(const scratch_dir& dir, const std::string& sheet) {
  run_options options;
  options.directory = dir.path;
  return run_vardle({sheet}, options);
}

// The template filled in with the example sheet's values gives the example's
// setup file; a blank that starts a column late would misread its value.
TEST(Examples, FilledTemplateGivesTheExampleSetupFile) {
  const std::vector<std::string> belgium = {
      "Belgium",                                                   // circuit
      "14",      "11",                                             // wings
      "13",      "17",   "21",    "25",   "28", "31",              // gears
      "56.5",                                                      // brake
      "20",      "5500", "22",                                     // front packers and anti-roll
      "1",       "2",    "3",     "4",    "5",  "6",  "9",  "12",  // front bumps and rebounds
      "1200",    "1349", "25.5",  "27.9",                          // front spring rate, ride height
      "23",      "24",                                             // rear packers
      "15",      "16",   "18",    "19",   "26", "27", "29", "30",  // rear bumps and rebounds
      "1015",    "1125", "62.25", "63",                            // rear spring rate, ride height
      "750",                                                       // rear anti-roll
  };

  scratch_dir dir;
  write_file(dir / "lap.txt", fill_blanks(read_file(examples / "template.txt"), belgium));
  const run_result result = convert_in(dir, "lap.txt");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_bytes(dir / "LAP.CST"), example_setup);
}

// A copy that still has its blanks is refused, not converted into zeros.
TEST(Examples, TemplateWithItsBlanksIsRefused) {
  scratch_dir dir;
  fs::copy_file(examples / "template.txt", dir / "lap.txt");
  const run_result result = convert_in(dir, "lap.txt");
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.ends_with("Error: Unable to obtain Wing information\n")) << result.err;
  EXPECT_EQ(entry_names(dir.path), std::vector<std::string>{"lap.txt"});
}

}  // namespace
