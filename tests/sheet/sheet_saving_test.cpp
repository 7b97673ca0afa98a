#include "sheet/sheet_saving.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "support/example_sheet.hpp"
#include "support/listing_of.hpp"

namespace {

// The example sheet in UTF-16, as a Windows editor saves it: CR LF line
// ends, each character two bytes, low byte first or high byte first.
std::string in_utf16(std::string_view text, bool little_endian) {
  std::string saved;
  for (const char c : text) {
    if (c == '\n') {
      saved += little_endian ? std::string("\r\0", 2) : std::string("\0\r", 2);
    }
    saved += little_endian ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return saved;
}

}  // namespace

TEST(SheetSaving, TellsHowASheetWasSavedFromItsFirstBytes) {
  const std::string sheet = example_sheet();
  std::string mac = sheet;
  std::replace(mac.begin(), mac.end(), '\n', '\r');
  // A setup file, which is no text, has NULs at both places of its pairs.
  const std::string binary("\xBE\xA1\x3D\x85\x03\0\0\0\x0A\0\0\0\0\x12\0\0\x02\0\0\x80", 20);
  const struct {
    const char* name;
    std::string start;
    sheet_saving saving;
  } cases[] = {
      {"UTF-16 with its mark, low byte first", "\xFF\xFE" + in_utf16(sheet, true),
       sheet_saving::utf16_little_endian_mark},
      {"UTF-16 with its mark, high byte first", "\xFE\xFF" + in_utf16(sheet, false),
       sheet_saving::utf16_big_endian_mark},
      {"UTF-16 without a mark, low byte first", in_utf16(sheet, true),
       sheet_saving::utf16_nul_bytes},
      {"UTF-16 without a mark, high byte first", in_utf16(sheet, false),
       sheet_saving::utf16_nul_bytes},
      {"carriage returns alone", mac, sheet_saving::return_line_ends},
      {"a sheet of plain lines", sheet, sheet_saving::plain},
      {"a sheet with CR LF line ends", "Circuit: Monaco\r\nWings:\r\n", sheet_saving::plain},
      {"one carriage return in a line and no line feed", "Circuit: Monaco\r", sheet_saving::plain},
      {"a setup file", binary, sheet_saving::plain},
      // Three NULs of every four: NULs at both places of the pairs.
      {"UTF-32", std::string("C\0\0\0i\0\0\0r\0\0\0c\0\0\0", 16), sheet_saving::plain},
      {"a few NULs", std::string("a\0b\0", 4), sheet_saving::plain},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(saving_of(std::string_view(test.start).substr(0, 512)), test.saving);
  }
}

// The error that says how the sheet was saved stands at its start, before
// the label that cannot be found, and every row it leaves unread names both.
TEST(SheetSaving, ExplainsALabelNotFound) {
  std::string mac = example_sheet();
  std::replace(mac.begin(), mac.end(), '\n', '\r');
  const struct {
    const char* name;
    std::string sheet;
    std::string_view words;
  } cases[] = {
      {"UTF-16, low byte first", "\xFF\xFE" + in_utf16(example_sheet(), true),
       "the sheet is saved as UTF-16 (it begins with the byte-order mark FF FE); vardle reads "
       "plain text: save it as UTF-8 or ANSI"},
      {"UTF-16, high byte first", "\xFE\xFF" + in_utf16(example_sheet(), false),
       "the sheet is saved as UTF-16 (it begins with the byte-order mark FE FF); vardle reads "
       "plain text: save it as UTF-8 or ANSI"},
      {"UTF-16 without a mark", in_utf16(example_sheet(), true),
       "the sheet is saved as UTF-16 (a NUL stands in every other byte); vardle reads plain "
       "text: save it as UTF-8 or ANSI"},
      {"carriage returns alone", mac,
       "the sheet's lines end with a carriage return alone, as an old Mac saves them; vardle "
       "ends a line only at a line feed: save it with Windows (CR LF) or Unix (LF) line ends"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const listed_sheet listing = listing_of(test.sheet);
    const listed_value& circuit = value_of(listing, "Circuit");
    EXPECT_EQ(circuit.state, value_state::unreached);
    const std::vector<found_at> found = findings_about(listing, circuit);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].line, 1u);
    EXPECT_EQ(found[0].first, 0u);
    EXPECT_EQ(found[1].kind, finding_kind::label_not_found);
    EXPECT_EQ(findings_about(listing, value_of(listing, "Rear Anti-Roll")), found);
    // Said first, with no line quoted.
    std::string said;
    append_diagnostic(said, "lap.txt", listing.findings.at(0));
    EXPECT_EQ(said, "lap.txt:1:1: error: " + std::string(test.words) + "\n");
  }
}

// A sheet whose labels are found says nothing of how it was saved.
TEST(SheetSaving, LeavesASheetThatConvertsUnnamed) {
  std::string sheet = example_sheet();
  // Carriage returns alone in the lines before the circuit's, which the walk
  // passes over, as far as the sheet's first 512 bytes show.
  sheet.replace(0, sheet.find('\n') + 1, "a\rb\rc\r" + std::string(600, 'x') + "\n");
  const listed_sheet listing = listing_of(sheet);
  EXPECT_TRUE(converts(listing));
  EXPECT_TRUE(std::none_of(listing.findings.begin(), listing.findings.end(), [](const finding& f) {
    return f.kind == finding_kind::return_line_ends;
  }));
}
