// The sheets shipped in examples/, run through the built program as a user
// would run them.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

}  // namespace
