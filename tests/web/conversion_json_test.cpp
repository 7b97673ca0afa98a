// The page's answers as JSON, built natively: what the page reads of a
// conversion (its outcome, message, setup name and failed step) and of a
// setup file decoded (its sheet and its warnings), each text a JSON
// string with its quotes, backslashes and control bytes escaped.

#include "conversion_json.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "opened_file.hpp"
#include "sheet/conversion.hpp"
#include "sheet/decoding.hpp"
#include "sheet/template_blanks.hpp"
#include "sheet/walk_steps.hpp"
#include "support/zero_sheet.hpp"

namespace {

// The members before the ruler's columns, the lines and the listing of the
// items, which these tests leave alone.
std::string leading_members(const std::string& json) {
  return json.substr(0, json.find(",\"readLength\":"));
}

// The value of the member `key` in `json`, up to the next member: arrays of
// numbers and numbers only.
std::string member(const std::string& json, const std::string& key) {
  const std::string opening = "\"" + key + "\":";
  const std::size_t start = json.find(opening) + opening.size();
  std::size_t end = start;
  for (int depth = 0; end < json.size(); ++end) {
    depth += json[end] == '[' ? 1 : json[end] == ']' ? -1 : 0;
    if (depth == 0 && (json[end] == ',' || json[end] == '}')) {
      break;
    }
  }
  return json.substr(start, end - start);
}

// The [offset, length] pairs of the member "lines".
std::vector<std::pair<std::size_t, std::size_t>> lines_of(const std::string& json) {
  const std::string lines = member(json, "lines");
  const std::regex pair(R"(\[(\d+),(\d+)\])");
  std::vector<std::pair<std::size_t, std::size_t>> found;
  for (auto at = std::sregex_iterator(lines.begin(), lines.end(), pair);
       at != std::sregex_iterator(); ++at) {
    found.emplace_back(std::stoul((*at)[1]), std::stoul((*at)[2]));
  }
  return found;
}

// The zero sheet with its one marked value, the wings' last, made one that
// is held: a sheet in which nothing is marked.
std::string zero_sheet_unmarked() {
  std::string sheet = zero_sheet;
  sheet.replace(sheet.find("Wings:") + 55, 1, "50");
  return sheet;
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
  EXPECT_EQ(leading_members(conversion_json(conversion, "a.txt")),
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
      // The command line refuses the name before it reads a line, though
      // the page reads the sheet for its check.
      {"a name whose setup file would be the sheet", bad_value, "lap.cst",
       "{\"ok\":false,\"message\":\"Error: Setup file LAP.CST would replace the "
       "sheet\\u000a\",\"setupName\":\"LAP.CST\",\"failedStep\":-1"},
      // No step is begun: the name fails before the walk.
      {"a name too short", zero_sheet, "\"\\",
       "{\"ok\":false,\"message\":\"Error: Cannot make a setup file name from \\\"\\\\\\u000a\","
       "\"setupName\":\"\",\"failedStep\":-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(leading_members(conversion_json(convert_sheet(c.sheet, c.sheet_name), c.sheet_name)),
              c.expected);
  }
}

TEST(DecodeJson, EscapesTheSheetAndGivesEachWarningWithoutItsLineFeed) {
  decode_result read;
  read.ok = true;
  read.back.sheet = "Circuit: \"A\\B\"\tx\x1f \n";
  read.back.warnings = {"Warning: byte 5 holds 20\n", "Warning: byte 47 holds \"9\"\n"};
  EXPECT_EQ(decode_json(read, "lap.cst"),
            "{\"ok\":true,\"message\":\"\",\"sheet\":\"Circuit: \\\"A\\\\B\\\"\\u0009x\\u001f "
            "\\u000a\",\"sheetName\":\"lap.txt\",\"warnings\":[\"Warning: byte 5 holds 20\","
            "\"Warning: byte 47 holds \\\"9\\\"\"],\"differsAt\":[],\"differsWords\":\"\"}");

  // The bytes the sheet's file differs at, in words as a list is written.
  read.back.differs_at = {{5, 1}, {44, 1}, {76, 2}};
  const std::string differing = decode_json(read, "lap.cst");
  EXPECT_NE(differing.find(R"("differsAt":[[5,1],[44,1],[76,2]],)"
                           R"("differsWords":"byte 5, byte 44 and bytes 76-77"})"),
            std::string::npos)
      << differing;
  read.back.differs_at.clear();

  read.back.warnings.clear();
  EXPECT_EQ(decode_json(read, "lap.cst"),
            "{\"ok\":true,\"message\":\"\",\"sheet\":\"Circuit: \\\"A\\\\B\\\"\\u0009x\\u001f "
            "\\u000a\",\"sheetName\":\"lap.txt\",\"warnings\":[],\"differsAt\":[],\"differsWords\":"
            "\"\"}");

  // A file refused gives its message alone.
  const decode_result refused{.ok = false, .message = "Error: \"X\\Y.CST\" refused\n", .back = {}};
  EXPECT_EQ(decode_json(refused, "lap.cst"),
            "{\"ok\":false,\"message\":\"Error: \\\"X\\\\Y.CST\\\" refused\\u000a\"}");
}

// The line of the step that failed is among the lines the page marks,
// whether the walk read on past it or it was the last step begun.
TEST(ConversionJson, GivesTheLineOfTheStepThatFailed) {
  std::string bad_value = zero_sheet;
  const std::size_t rear_slow_bump = bad_value.rfind("Slow bump");
  bad_value.replace(rear_slow_bump + 25, 1, "x");
  const struct {
    const char* name;
    std::string sheet;
    walk_step failed;
    std::pair<std::size_t, std::size_t> line;
  } cases[] = {
      {"a value that cannot be read, the walk read on past it",
       bad_value,
       walk_step::rear_slow_bump_line,
       {rear_slow_bump, 57}},
      // Placed at the sheet's end, with no text.
      {"a label never found", circuit_line, walk_step::wings_line, {circuit_line.size(), 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string json = conversion_json(convert_sheet(c.sheet, "lap.txt"), "lap.txt");
    ASSERT_EQ(member(json, "failedStep"), std::to_string(step_index(c.failed)));
    const auto lines = lines_of(json);
    ASSERT_GT(lines.size(), step_index(c.failed)) << member(json, "lines");
    EXPECT_EQ(lines[step_index(c.failed)], c.line);
  }
}

// The ruler marks each column a scan starts at once, in order.
TEST(ConversionJson, GivesEachReadColumnOnce) {
  EXPECT_EQ(member(conversion_json(convert_sheet(zero_sheet, "lap.txt"), "lap.txt"), "readColumns"),
            "[6,23,24,25,40,41,55]");
}

// The counts of a failing sheet: the first gear cannot be read, and the
// five after it are not reached; nothing is marked.
TEST(ConversionJson, CountsTheValuesUnreadableAndMarked) {
  std::string sheet = zero_sheet_unmarked();
  sheet.replace(sheet.find("Wings:") + 23, 1, "x");
  const std::string json = conversion_json(convert_sheet(sheet, "lap.txt"), "lap.txt");
  EXPECT_EQ(member(json, "marked"), "0");
  EXPECT_EQ(member(json, "unreadable"), "1");
  EXPECT_EQ(member(json, "toFill"), "0");
  std::size_t unreached = 0;
  for (std::size_t at = json.find(R"("state":"unreached")"); at != std::string::npos;
       at = json.find(R"("state":"unreached")", at + 1)) {
    ++unreached;
  }
  EXPECT_EQ(unreached, 5);

  EXPECT_EQ(member(conversion_json(convert_sheet(zero_sheet, "lap.txt"), "lap.txt"), "marked"),
            "1");

  // Every value the blank template's walk reaches is a blank to fill.
  const std::string blank =
      conversion_json(convert_sheet(std::string(blank_template()), "template.txt"), "template.txt");
  EXPECT_EQ(member(blank, "unreadable"), "19");
  EXPECT_EQ(member(blank, "toFill"), "19");
}

// A file given to the page is decoded when it begins with the signature,
// however short, or when it is named as its own setup file and holds no
// sheet; else it is converted, and a name too short for a setup file's is
// refused by the conversion with its message.
TEST(OpenedFileJson, ReadsBackWhatIsNoSheet) {
  const std::vector<std::uint8_t> signature(zero_setup.begin(), zero_setup.begin() + 5);
  const std::vector<std::uint8_t> sheet(zero_sheet.begin(), zero_sheet.end());
  const std::vector<std::uint8_t> text{'n', 'o', 't', 'e', 's'};
  const struct {
    const char* name;
    std::vector<std::uint8_t> file;
    std::string file_name;
    std::string expected;  // the JSON, up to the sheet decoded
  } cases[] = {
      {"the signature alone", signature, "lap.txt",
       R"({"decode":true,"ok":false,"message":"Error: LAP.TXT is not a setup file: it is not )"
       R"(84 bytes long\u000a"})"},
      {"all but the signature's last byte", std::vector(signature.begin(), signature.end() - 1),
       "lap.txt", R"({"decode":false})"},
      {"a sheet named as its own setup file", sheet, "lap.cst", R"({"decode":false})"},
      {"a text named as its own setup file", text, "lap.cst",
       R"({"decode":true,"ok":false,"message":"Error: LAP.CST is not a setup file: it is not )"
       R"(84 bytes long\u000a"})"},
      {"a text named too short for a setup file", text, "ab", R"({"decode":false})"},
      {"a setup file named too short", zero_setup, "ab", R"({"decode":true,"ok":true,)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string json = opened_file_json(c.file, c.file_name);
    EXPECT_EQ(json.substr(0, c.expected.size()), c.expected) << json;
  }
  // A name refused before the walk leaves nothing to check; a sheet named
  // as its setup file is checked, with a note on its name, as a name
  // without a three-character extension is.
  EXPECT_EQ(member(conversion_json(convert_sheet(zero_sheet, "ab"), "ab"), "check"), "null");
  const struct {
    const char* name;
    const char* kind;
    bool converts;
  } named[] = {{"lap.cst", "named-as-setup-file", false}, {"Monaco GP", "setup-name", true}};
  for (const auto& test : named) {
    SCOPED_TRACE(test.name);
    const std::string json =
        conversion_json(convert_sheet(zero_sheet_unmarked(), test.name), test.name);
    EXPECT_NE(json.find(std::string(R"({"kind":")") + test.kind + R"(","severity":"note",)"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(std::string(R"("converts":)") + (test.converts ? "true" : "false")),
              std::string::npos)
        << json;
  }
  // The name kept as the sheet's, since no sheet's name gives it.
  EXPECT_NE(opened_file_json(zero_setup, "ab").find(R"("sheetName":"ab",)"), std::string::npos);
  EXPECT_EQ(leading_members(conversion_json(convert_sheet("notes", "ab"), "ab")),
            R"({"ok":false,"message":"Error: Cannot make a setup file name from AB\u000a",)"
            R"("setupName":"","failedStep":-1)");
}

}  // namespace
