#include "sheet/file_findings.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sheet/check_document.hpp"
#include "sheet/check_texts.hpp"
#include "sheet/conversion.hpp"
#include "sheet/finding_words.hpp"
#include "sheet/listing.hpp"
#include "support/example_sheet.hpp"

namespace {

// The words of each note on the names a conversion under `name` gives.
std::vector<std::string> name_notes(const std::string& sheet, std::string_view name) {
  const sheet_conversion conversion = convert_sheet(sheet, name);
  std::vector<std::string> words;
  for (const finding& found :
       name_findings(conversion.sheet_path, conversion.setup_name, conversion.trace)) {
    EXPECT_EQ(found.span, text_span{});
    EXPECT_EQ(severity_of(found.kind), severity::note);
    words.push_back(std::string(check_texts::text_of(found.kind).key) + ": " +
                    finding_words(found));
  }
  return words;
}

const std::string rule =
    "the third and second characters from the end of a sheet's name become \"CS\" (LAP.TXT "
    "gives LAP.CST), and ";

}  // namespace

// A setup name is noted where it surprises: where the sheet's name has no
// three-character extension, or where it is the sheet's own name, and then
// by what the file holds: a sheet, or none (a setup file given in its
// place, which --decode reads).
TEST(FileFindings, NoteTheSetupNameWhereItSurprises) {
  const std::string sheet = example_sheet();
  const struct {
    const char* name;
    std::string text;
    std::string_view sheet_name;
    std::vector<std::string> notes;
  } cases[] = {
      {"an extension of three", sheet, "lap.txt", {}},
      {"an extension of three with a digit", sheet, "Monaco.h01", {}},
      {"a name of its own with a dot in its directory", sheet, "sheets.v2/lap.txt", {}},
      {"no extension",
       sheet,
       "monaco",
       {"setup-name: the setup file is MONCSO: " + rule +
        "MONACO has no three-character extension"}},
      {"an extension of two",
       sheet,
       "monaco.md",
       {"setup-name: the setup file is MONACOCSD: " + rule +
        "MONACO.MD has no three-character extension"}},
      {"a name of three characters",
       sheet,
       "lap",
       {"setup-name: the setup file is CSP: " + rule + "LAP has no three-character extension"}},
      {"an extension of one after another",
       sheet,
       "lap.a.b",
       {"setup-name: the setup file is LAP.CSB: " + rule +
        "LAP.A.B has no three-character extension"}},
      {"an extension of four",
       sheet,
       "monaco.text",
       {"setup-name: the setup file is MONACO.TCST: " + rule +
        "MONACO.TEXT has no three-character extension"}},
      {"a name with a space, as the page is given one",
       sheet,
       "Monaco GP",
       {"setup-name: the setup file is MONACOCSP: " + rule +
        "MONACO GP has no three-character extension"}},
      {"no extension, in a directory with a dot",
       sheet,
       "sheets.v2/monaco",
       {"setup-name: the setup file is SHEETS.V2/MONCSO: " + rule +
        "SHEETS.V2/MONACO has no three-character extension"}},
      {"a sheet named as its setup file",
       sheet,
       "lap.cst",
       {"named-as-setup-file: the setup file would be the sheet itself, as LAP.CST is named as "
        "its own setup file: named LAP.TXT, the sheet gives it"}},
      {"a setup file given as the sheet",
       "\x8e\x01\x03\x19 no sheet here",
       "monaco.cs1",
       {"looks-like-setup-file: MONACO.CS1 looks like a setup file: `vardle --decode "
        "MONACO.CS1` gives its sheet"}},
      {"a setup file with a space in its name",
       "",
       "my lap.cst",
       {"looks-like-setup-file: MY LAP.CST looks like a setup file: `vardle --decode \"MY "
        "LAP.CST\"` gives its sheet"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(name_notes(test.text, test.sheet_name), test.notes);
  }
}

// A finding about the run's files stands on no line: the text says it as
// compilers say one about a whole file, after the errors and warnings and
// before the notes on lines, and the document gives its place in words and
// a span of 0; the values' findings still point at theirs.
TEST(FileFindings, StandOnNoLine) {
  const sheet_conversion conversion = convert_sheet(marked_example_sheet(), "belgium");
  std::vector<finding> about_files =
      name_findings(conversion.sheet_path, conversion.setup_name, conversion.trace);
  about_files.push_back(refusal_finding(finding_kind::cannot_create, conversion.setup_name,
                                        file_refusal::directory_not_writable));
  const sheet_listing listing = list_items(conversion.trace, std::move(about_files));
  std::vector<finding_kind> kinds;
  for (const finding& found : listing.findings) {
    kinds.push_back(found.kind);
  }
  using enum finding_kind;
  EXPECT_EQ(kinds, (std::vector{between_values, between_values, between_values, setup_name,
                                cannot_create}));
  for (const listed_item& item : listing.items) {
    for (const listed_value& value : item.values) {
      for (const std::uint16_t index : value.findings) {
        EXPECT_NE(listing.findings[index].span.line, 0u) << item.item->name;
      }
    }
  }

  std::string said;
  append_diagnostic(said, "belgium", listing.findings[4]);
  EXPECT_EQ(said,
            "belgium: note: BELGCSM cannot be created: permission denied: this user may not add "
            "a file to its directory\n");
  const std::string json = check_document(listing, "belgium", conversion.setup_name);
  EXPECT_NE(json.find(R"({"kind":"cannot-create","severity":"note","item":null,"itemIndex":null,)"
                      R"("value":null,"valueIndex":null,"place":"the files",)"
                      R"("span":{"line":0,"first":0,"last":0,"offset":0},"also":null,)"
                      R"("details":{"setup":"BELGCSM","cause":"permission denied: this user )"
                      R"(may not add a file to its directory"},)"),
            std::string::npos)
      << json;
}

// A sheet that could not be opened is not read: its listing holds the
// refusal alone, converts nothing, and says so where the counts stand.
TEST(FileFindings, ListASheetNotReadAsNotConverting) {
  const sheet_listing listing = unread_listing(
      refusal_finding(finding_kind::cannot_open, "LAP.TXT", file_refusal::no_such_file));
  EXPECT_FALSE(converts(listing));
  EXPECT_TRUE(listing.items.empty());
  ASSERT_EQ(listing.findings.size(), 1u);
  EXPECT_EQ(finding_words(listing.findings[0]),
            "LAP.TXT cannot be opened: no such file or directory");
  EXPECT_EQ(listing_summary(listing), "The sheet is not read: no setup file would be made.\n");
  const std::string json = check_document(listing, "lap.txt", "LAP.CST");
  EXPECT_TRUE(json.starts_with(R"({"sheet":"lap.txt","setupFile":"LAP.CST","converts":false,)"))
      << json;
  EXPECT_TRUE(json.ends_with(R"("items":[],"marked":0,"unreadable":0,"toFill":0,"unreached":0,)"
                             R"("summary":"The sheet is not read: no setup file would be made."})"))
      << json;
}

// Each refusal has words of its own.
TEST(FileFindings, SayEachRefusalInItsOwnWords) {
  std::set<std::string_view> words;
  for (const std::string_view said : check_texts::refusal_words) {
    EXPECT_FALSE(said.empty());
    EXPECT_TRUE(words.insert(said).second) << said;
  }
}
