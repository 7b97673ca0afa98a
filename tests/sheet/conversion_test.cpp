#include "sheet/conversion.hpp"
#include "reader/sheet_source.hpp"
#include "sheet/walk.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/example_setup.hpp"
#include "support/example_sheet.hpp"
#include "support/failure_message.hpp"

TEST(ConvertSheet, GivesTheFileTheCommandLineWrites) {
  const std::string sheet = example_sheet();
  const sheet_conversion result = convert_sheet(sheet, "belgium.txt");
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(std::vector<std::uint8_t>(result.file.begin(), result.file.end()), example_setup);
  EXPECT_EQ(result.message, "");
  EXPECT_EQ(result.setup_name, "BELGIUM.CST");
  EXPECT_EQ(result.setup.circuit, 10);
  // Each step's line, by where it starts in the sheet.
  EXPECT_EQ(result.trace.last_begun, walk_step::rear_anti_roll_line);
  const auto offset = [&](walk_step step) { return result.trace.line_of(step).offset; };
  EXPECT_EQ(offset(walk_step::circuit_line), sheet.find("Circuit:"));
  EXPECT_EQ(offset(walk_step::front_packers_line), sheet.find("Packers (mm)"));
  EXPECT_EQ(offset(walk_step::front_ride_height_line), sheet.find("Ride height (mm)        25 "));
  EXPECT_EQ(offset(walk_step::rear_anti_roll_line), sheet.find("Anti-roll bar (rear)"));
  // And the line itself, as the walk read it.
  EXPECT_EQ(result.trace.line(walk_step::rear_anti_roll_line),
            "Anti-roll bar (rear)                     750\n");
}

TEST(ConvertSheet, GivesTheMessageAndTheLineItCameFrom) {
  std::string sheet = example_sheet();
  const std::size_t line = sheet.find("Slow bump                26");
  sheet.replace(line + 25, 2, "??");
  const sheet_conversion result = convert_sheet(sheet, "lap.txt");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "Error: Unable to obtain Rear Slow Bump information\n");
  ASSERT_TRUE(result.trace.first_problem);
  EXPECT_EQ(result.trace.first_problem->step, walk_step::rear_slow_bump_line);
  EXPECT_EQ(result.trace.line_of(walk_step::rear_slow_bump_line).offset, line);
  // The items before it and after it were read; the file was never made.
  EXPECT_EQ(result.setup.rear_fast_rebound[0], 18);
  EXPECT_EQ(result.setup.rear_slow_rebound[0], 29);
  EXPECT_EQ(result.file, setup_bytes{});
}

TEST(ConvertSheet, PlacesAMissingLabelAtTheSheetsEnd) {
  const std::string sheet = "Circuit: Monaco\nWings: 10F/10R\n";
  const sheet_conversion result = convert_sheet(sheet, "lap.txt");
  EXPECT_EQ(result.message, "Error: Unable to obtain gear information\n");
  const sheet_conversion missing = convert_sheet("Circuit: Monaco\n", "lap.txt");
  EXPECT_EQ(missing.message, "Error: Cannot find \"Wings:\" field\n");
  ASSERT_EQ(missing.trace.last_begun, walk_step::wings_line);
  EXPECT_EQ(missing.trace.line_of(walk_step::wings_line).offset, 16u);
  EXPECT_EQ(missing.trace.line(walk_step::wings_line), "");
}

// A label missing fails naming it, its search placed at the sheet's end; a
// last line without a line feed is never compared with the label.
TEST(ConvertSheet, NamesTheLabelMissing) {
  const std::string example = example_sheet();
  const struct {
    std::string text;
    std::string_view message;
  } cases[] = {
      {"", "Error: Cannot find \"Circuit:\" field\n"},
      {"x\nCircuit: Monaco", "Error: Cannot find \"Circuit:\" field\n"},
      {example.substr(0, example.find("Packers (mm)")),
       "Error: Cannot find \"Packers (mm)\" field\n"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    const sheet_conversion result = convert_sheet(test.text, "lap.txt");
    EXPECT_EQ(result.message, test.message);
    ASSERT_TRUE(result.trace.last_begun);
    EXPECT_EQ(result.trace.line_of(*result.trace.last_begun).offset, test.text.size());
  }
}

TEST(ConvertSheet, RefusesANameTooShortForASetupName) {
  const sheet_conversion result = convert_sheet(example_sheet(), "ab");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "Error: Cannot make a setup file name from AB\n");
  EXPECT_EQ(result.trace.last_begun, std::nullopt);
}

// The page converts under the name typed, and refuses what the command line
// refuses.
// The sheet is read all the same, for its check, and the name's refusal is
// the message, as the command line gives it before a fault of the sheet's.
TEST(ConvertSheet, RefusesANameWhoseSetupFileWouldBeTheSheet) {
  std::string faulty = example_sheet();
  faulty.replace(faulty.find("Slow bump                26") + 25, 2, "??");
  for (const std::string& sheet : {example_sheet(), faulty}) {
    const sheet_conversion result = convert_sheet(sheet, "lap.cst");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.replaces_sheet);
    EXPECT_EQ(result.message, "Error: Setup file LAP.CST would replace the sheet\n");
    EXPECT_EQ(result.file, setup_bytes{});
    EXPECT_EQ(result.trace.steps_found, walk_step_count);
  }
}

// The lines of a sheet's steps, found without reading a value, as the sheet
// decoded from a setup file is laid out: a label missing fails as the walk
// does.
TEST(StepLines, AreFoundAsTheWalkFindsThem) {
  const std::string text = example_sheet();  // the source reads it where it lies
  sheet_source sheet = memory_source(text);
  walk_trace trace;
  find_step_lines(sheet, trace);
  EXPECT_EQ(trace.steps_found, walk_step_count);
  EXPECT_TRUE(trace.line(walk_step::rear_packers_line).starts_with("Packers (mm)"));
  sheet_source short_sheet = memory_source("Circuit: Monaco\n");
  EXPECT_EQ(failure_message([&] { find_step_lines(short_sheet, trace); }),
            "Error: Cannot find \"Wings:\" field\n");
}
