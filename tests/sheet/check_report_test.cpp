#include "sheet/check_report.hpp"

#include <gtest/gtest.h>

#include <string>

#include "sheet/check_document.hpp"
#include "support/example_sheet.hpp"
#include "support/listing_of.hpp"
#include "support/plain_text.hpp"

// A sheet in UTF-8 whose columns and reads cut characters, and whose values
// hold look-alikes, is reported in plain UTF-8: each cut character's bytes
// by their codes, in the findings and in the table's rows alike.
TEST(CheckReport, ShowsACutCharacterByItsBytes) {
  sheet_lines lines = lines_of(example_sheet());
  line(lines, 9) =
      "Fast bump               \xC3\xA9"
      "1                             2";
  // The front packers' right value runs on to where the read cuts a "€".
  std::string& packers = line(lines, 8);
  packers += std::string(124 - packers.size(), 'y') + "\xE2\x82\xAC" + "x";
  line(lines, 11) =
      "Slow bump                \xE2\x88\x92"
      "5                           6";
  const listed_sheet listing = listing_of(joined(lines));
  const std::string report = check_report(listing, "lap.txt", "LAP.CST");
  EXPECT_EQ(plain_text_fault(report), "");
  EXPECT_NE(report.find("yy<0xE2><0x82>  22 "), std::string::npos) << report;
  EXPECT_NE(report.find("\nX Front Fast Rebound left      9      25  <0xA9>1\n"), std::string::npos)
      << report;
  const std::string json = check_document(listing, "lap.txt", "LAP.CST");
  EXPECT_EQ(plain_text_fault(json), "");
  EXPECT_NE(json.find(R"("written":"<0xA9>1")"), std::string::npos) << json;
  EXPECT_EQ(json.find("\\u"), std::string::npos) << json;
}
