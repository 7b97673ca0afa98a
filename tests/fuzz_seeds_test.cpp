// The fuzzer's seed corpus holds valid sheets and one sheet for each message
// the walk and the conversions can give; each seed must still do what its
// name says, or the fuzzer starts further from the code it should reach.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/conversion.hpp"
#include "support/scratch_dir.hpp"

namespace {

// The directory serves twice: each row's file name is joined to it for reading, and its entries
// are listed at the end to compare with the table.
const std::filesystem::path seeds = std::filesystem::path(VARDLE_FUZZ_CORPUS);

// Runs each seed through convert_sheet, compares the result with its row in the table, then holds
// the table's file names to the directory's contents. Adding, renaming or removing a seed
// therefore means changing its row too.
TEST(FuzzSeeds, EachSeedGivesTheResultItIsNamedFor) {
  const struct {
    std::string_view file;
    // Compared in full, so the final line feed and the quotes around field names are part of the
    // expected text.
    std::string_view message;  // "": converts
  } cases[] = {
      {"valid-monaco-dos.txt", ""},
      {"valid-unix-no-final-feed.txt", ""},
      {"valid-misread-texts.txt", ""},
      {"valid-driver-slips.txt", ""},
      {"valid-early-left-values.txt", ""},
      {"valid-two-setups.txt", ""},
      {"valid-utf8-text.txt", ""},
      {"cut-characters.txt", "Error: Unable to obtain Brake information\n"},
      {"three-unreadable-values.txt", "Error: Unable to obtain gear information\n"},
      {"no-circuit.txt", "Error: Cannot find \"Circuit:\" field\n"},
      {"no-wings.txt", "Error: Cannot find \"Wings:\" field\n"},
      {"no-front-packers.txt", "Error: Cannot find \"Packers (mm)\" field\n"},
      {"no-rear-packers.txt", "Error: Cannot find \"Packers (mm)\" field\n"},
      {"bad-wing.txt", "Error: Unable to obtain Wing information\n"},
      {"bad-gear.txt", "Error: Unable to obtain gear information\n"},
      {"bad-brake.txt", "Error: Unable to obtain Brake information\n"},
      {"bad-front-anti-roll.txt", "Error: Unable to obtain Front Anti-Roll information\n"},
      {"bad-rear-anti-roll.txt", "Error: Unable to obtain Rear Anti-Roll information\n"},
      {"bad-front-packer.txt", "Error: Unable to obtain Front Packer information\n"},
      {"bad-front-fast-bump.txt", "Error: Unable to obtain Front Fast Bump information\n"},
      {"bad-front-fast-rebound.txt", "Error: Unable to obtain Front Fast Rebound information\n"},
      {"bad-front-slow-bump.txt", "Error: Unable to obtain Front Slow Bump information\n"},
      {"bad-front-slow-rebound.txt", "Error: Unable to obtain Front Slow Rebound information\n"},
      {"bad-front-spring-rate.txt", "Error: Unable to obtain Front Spring Rate information\n"},
      {"bad-front-ride-height.txt", "Error: Unable to obtain Front Ride Height information\n"},
      {"bad-rear-packer.txt", "Error: Unable to obtain Rear Packer information\n"},
      {"bad-rear-fast-bump.txt", "Error: Unable to obtain Rear Fast Bump information\n"},
      {"bad-rear-fast-rebound.txt", "Error: Unable to obtain Rear Fast Rebound information\n"},
      {"bad-rear-slow-bump.txt", "Error: Unable to obtain Rear Slow Bump information\n"},
      {"bad-rear-slow-rebound.txt", "Error: Unable to obtain Rear Slow Rebound information\n"},
      {"bad-rear-spring-rate.txt", "Error: Unable to obtain Rear Spring Rate information\n"},
      {"bad-rear-ride-height.txt", "Error: Unable to obtain Rear Ride Height information\n"},
  };
  // A set, because the rows are grouped by kind while the directory listing may come in another
  // order; only the names matter in the final comparison.
  std::set<std::string> listed;
  for (const auto& test : cases) {
    // The checks below do not stop the loop, so one run can report several seeds; the trace tells
    // which seed a failure belongs to.
    SCOPED_TRACE(test.file);
    listed.emplace(test.file);
    // Every seed is converted under the same made-up name. None of the expected messages contains
    // a file name, so the rows need not allow for it.
    const sheet_conversion result = convert_sheet(read_file(seeds / test.file), "seed.txt");
    // Success is derived from the message column: "valid-two-setups.txt" has "" and must give ok
    // == true, while "bad-gear.txt" has a message and must give false. The next check also
    // requires a successful conversion to carry no message.
    EXPECT_EQ(result.ok, test.message.empty());
    EXPECT_EQ(result.message, test.message);
  }
  // A seed added without a line here would go unchecked.
  const std::vector<std::string> present = entry_names(seeds);
  // Equality works in both directions: a row whose seed is gone from the directory fails too, as
  // does any other entry that the listing returns and no row names.
  EXPECT_EQ(listed, std::set<std::string>(present.begin(), present.end()));
}

}  // namespace
