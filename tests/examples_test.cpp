// The sheets shipped in examples/, run through the built program as a user
// would run them.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/example_sheet.hpp"
#include "support/run_vardle.hpp"
#include "support/scratch_dir.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path examples = VARDLE_EXAMPLES;

// A copy that still has its blanks is refused, not converted into zeros.
TEST(Examples, TemplateWithItsBlanksIsRefused) {
  scratch_dir dir;
  fs::copy_file(examples / "template.txt", dir / "lap.txt");
  const run_result result = run_in(dir, {"lap.txt"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.ends_with("Error: Unable to obtain Wing information\n")) << result.err;
  EXPECT_EQ(entry_names(dir.path), std::vector<std::string>{"lap.txt"});
}

// doc/sheet.md shows the example sheet whole, as the file holds it.
TEST(Docs, SheetPageShowsTheExampleSheetAsItIs) {
  const std::string page = read_file(examples.parent_path() / "doc" / "sheet.md");
  EXPECT_NE(page.find("\n" + read_file(examples / "belgium.txt") + "```\n"), std::string::npos)
      << "doc/sheet.md's copy of examples/belgium.txt differs from the file";
}

// doc/sheet.md shows what the file does to values it keeps otherwise on the
// example written with them, which the example itself no longer holds: the
// lines as written, and what --check says of them, word for word.
TEST(Docs, SheetPageShowsWhatTheCheckSaysOfValuesKeptOtherwise) {
  const std::string sheet = marked_example_sheet();
  scratch_dir dir;
  write_file(dir / "belgium.txt", sheet);
  const run_result result = run_in(dir, {"--check", "belgium.txt"});
  EXPECT_EQ(result.status, 2);
  // The findings, before the blank line that opens the table, and the
  // lines they are about, each indented as the page shows them.
  const auto indented = [](std::string_view text) {
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at) + 1;
      shown += "    " + std::string(text.substr(at, end - at));
      at = end;
    }
    return shown;
  };
  const std::size_t lines = sheet.find("Spring rate (lb/in)     1200");
  const std::size_t found_end = result.out.find("\n\n");
  ASSERT_NE(found_end, std::string::npos) << result.out;
  const std::string page = read_file(examples.parent_path() / "doc" / "sheet.md");
  for (const std::string_view shown :
       {std::string_view(sheet).substr(lines, sheet.find("\n\n", lines) + 1 - lines),
        std::string_view(result.out).substr(0, found_end + 1)}) {
    EXPECT_NE(page.find("\n\n" + indented(shown) + "\n"), std::string::npos)
        << "doc/sheet.md does not show\n"
        << shown;
  }
}

}  // namespace
