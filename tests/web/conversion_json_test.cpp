// The page's answers as JSON, built natively: what the page reads of a
// conversion (its outcome, message, setup name and failed step) and of a
// setup file read back (its sheet and carried warnings), each text a JSON
// string with its quotes, backslashes and control bytes escaped.

#include "conversion_json.hpp"

#include <gtest/gtest.h>

#include <string>

#include "convert_sheet.hpp"
#include "read_back.hpp"
#include "sheet/walk_steps.hpp"
#include "support/zero_sheet.hpp"

namespace {

// The members before the ruler's columns, the lines and the listing of the
// items, which these tests leave alone.
std::string leading_members(const std::string& json) {
  return json.substr(0, json.find(",\"readLength\":"));
}

TEST(ConversionJson, EscapesTheNameAndGivesTheFile) {
  // A quote, a backslash, and control bytes at both ends of their range,
  // between bytes that are not.
  const sheet_conversion conversion =
      convert_sheet(zero_sheet, std::string("a\"b\\c\x01 \x1f!\x7f.txt"));
  ASSERT_TRUE(conversion.ok) << conversion.message;
  std::string file;
  for (const std::uint8_t byte : zero_setup) {
    file += (file.empty() ? "" : ",") + std::to_string(byte);
  }
  EXPECT_EQ(leading_members(conversion_json(conversion)),
            "{\"ok\":true,\"message\":\"\",\"setupName\":\"A\\\"B\\\\C\\u0001 \\u001f!\x7f.CST\","
            "\"file\":[" +
                file + "],\"failedStep\":-1");
}

TEST(ConversionJson, GivesTheMessageAndTheStepItCameFrom) {
  std::string bad_value = zero_sheet;
  bad_value.replace(bad_value.rfind("Slow bump") + 25, 1, "x");
  std::string no_wings = circuit_line;
  const struct {
    const char* name;
    std::string sheet;
    std::string sheet_name;
    std::string expected;
  } cases[] = {
      {"a value that cannot be read", bad_value, "lap.txt",
       "{\"ok\":false,\"message\":\"Error: Unable to obtain Rear Slow Bump information\\u000a\","
       "\"setupName\":\"LAP.CST\",\"failedStep\":" +
           std::to_string(step_index(walk_step::rear_slow_bump_line))},
      {"a label never found", no_wings, "lap.txt",
       "{\"ok\":false,\"message\":\"Error: Cannot find \\\"Wings:\\\" field\\u000a\","
       "\"setupName\":\"LAP.CST\",\"failedStep\":" +
           std::to_string(step_index(walk_step::wings_line))},
      // No step is begun: the name fails before the walk.
      {"a name too short", zero_sheet, "\"\\",
       "{\"ok\":false,\"message\":\"Error: Cannot make a setup file name from \\\"\\\\\\u000a\","
       "\"setupName\":\"\",\"failedStep\":-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(leading_members(conversion_json(convert_sheet(c.sheet, c.sheet_name))), c.expected);
  }
}

TEST(ReadBackJson, EscapesTheSheetAndCarriesEachWarningWithoutItsLineFeed) {
  read_back_result read;
  read.ok = true;
  read.back.sheet = "Circuit: \"A\\B\"\tx\x1f \n";
  read.back.carried = {"Warning: byte 5 holds 20\n", "Warning: byte 47 holds \"9\"\n"};
  EXPECT_EQ(read_back_json(read, "lap.cst"),
            "{\"ok\":true,\"message\":\"\",\"sheet\":\"Circuit: \\\"A\\\\B\\\"\\u0009x\\u001f "
            "\\u000a\",\"sheetName\":\"lap.txt\",\"carried\":[\"Warning: byte 5 holds 20\","
            "\"Warning: byte 47 holds \\\"9\\\"\"],\"carriedAt\":[]}");

  read.back.carried.clear();
  EXPECT_EQ(read_back_json(read, "lap.cst"),
            "{\"ok\":true,\"message\":\"\",\"sheet\":\"Circuit: \\\"A\\\\B\\\"\\u0009x\\u001f "
            "\\u000a\",\"sheetName\":\"lap.txt\",\"carried\":[],\"carriedAt\":[]}");

  // A file refused gives its message alone.
  const read_back_result refused{
      .ok = false, .message = "Error: \"X\\Y.CST\" refused\n", .back = {}};
  EXPECT_EQ(read_back_json(refused, "lap.cst"),
            "{\"ok\":false,\"message\":\"Error: \\\"X\\\\Y.CST\\\" refused\\u000a\"}");
}

}  // namespace
