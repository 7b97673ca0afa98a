/*
 * Runs convert_sheet on sheets held in strings and checks the message, the stored values, the file
 * bytes and the trace. Trace indexes follow the order of walk_step, and offsets count characters
 * from the start of the sheet.
 */
#include "convert_sheet.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/example_setup.hpp"
#include "support/example_sheet.hpp"

TEST(ConvertSheet, GivesTheFileTheCommandLineWrites) {
  const std::string sheet = example_sheet();
  const sheet_conversion result = convert_sheet(sheet, "belgium.txt");
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(std::vector<std::uint8_t>(result.file.begin(), result.file.end()), example_setup);
  EXPECT_EQ(result.message, "");
  EXPECT_EQ(result.setup_name, "BELGIUM.CST");
  EXPECT_EQ(result.setup.circuit, 10);
  // Each step's line, by where it starts in the sheet.
  EXPECT_EQ(result.trace.steps_begun, walk_step_count);
  EXPECT_EQ(result.trace.line_offset[0], sheet.find("Circuit:"));
  EXPECT_EQ(result.trace.line_offset[2], sheet.find("Packers (mm)"));
  // Index 8 is the front ride height; its value is in the search text because the rear block has a
  // line with the same label.
  EXPECT_EQ(result.trace.line_offset[8], sheet.find("Ride height (mm)        25.5"));
  EXPECT_EQ(result.trace.line_offset[16], sheet.find("Anti-roll bar (rear)"));
}

TEST(ConvertSheet, GivesTheMessageAndTheLineItCameFrom) {
  std::string sheet = example_sheet();
  const std::size_t line = sheet.find("Slow bump                26");
  // The value starts 25 characters into the line. Two characters replace two, so no later offset
  // moves.
  sheet.replace(line + 25, 2, "??");
  const sheet_conversion result = convert_sheet(sheet, "lap.txt");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "Error: Unable to obtain Rear Slow Bump information\n");
  // The failing step counts as begun: rear slow bump has index 12, which makes 13.
  ASSERT_EQ(result.trace.steps_begun, 13u);
  EXPECT_EQ(result.trace.line_offset[12], line);
  // The items before it were stored; the file was never made.
  EXPECT_EQ(result.setup.rear_fast_rebound[0], 18);
  EXPECT_EQ(result.file, setup_bytes{});
}

TEST(ConvertSheet, PlacesAMissingLabelAtTheSheetsEnd) {
  // The wings can be read but no gears follow, so this fails before any search for the packers
  // label.
  const std::string sheet = "Circuit: Monaco\nWings: 10F/10R\n";
  const sheet_conversion result = convert_sheet(sheet, "lap.txt");
  EXPECT_EQ(result.message, "Error: Unable to obtain gear information\n");
  const sheet_conversion missing = convert_sheet("Circuit: Monaco\n", "lap.txt");
  EXPECT_EQ(missing.message, "Error: Cannot find \"Wings:\" field\n");
  ASSERT_EQ(missing.trace.steps_begun, 2u);
  // "Circuit: Monaco" and its line feed take 16 characters, so the sheet ends at offset 16.
  EXPECT_EQ(missing.trace.line_offset[1], 16u);
}

TEST(ConvertSheet, RefusesANameTooShortForASetupName) {
  const sheet_conversion result = convert_sheet(example_sheet(), "ab");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "Error: Cannot make a setup file name from AB\n");
  // No step has begun, though the sheet itself is good: the name is refused before the walk.
  EXPECT_EQ(result.trace.steps_begun, 0u);
}
