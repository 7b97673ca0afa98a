/*
 * Checks how a setup file's name is made from a sheet's path: `upper_case_ascii` raises the
 * letters, then `make_setup_name` puts "CS" over the third and second characters from the end.
 */
#include "setup_name.hpp"

#include <gtest/gtest.h>

#include "support/failure_message.hpp"

TEST(SetupName, ReplacesTheThirdAndSecondCharactersFromTheEnd) {
  struct named {
    const char* typed;
    const char* sheet_path;
    const char* setup_path;
  };
  const named cases[] = {
      {"lap.txt", "LAP.TXT", "LAP.CST"},
      {"monaco.h01", "MONACO.H01", "MONACO.CS1"},
      {"sheets/lap.txt", "SHEETS/LAP.TXT", "SHEETS/LAP.CST"},
      {"abc", "ABC", "CSC"},  // positional: no dot needed
      {"../Run-2_b.txt", "../RUN-2_B.TXT", "../RUN-2_B.CST"},
      {"caf\xc3\xa9.txt", "CAF\xc3\xa9.TXT", "CAF\xc3\xa9.CST"},  // only a to z change
      // Every letter, and the characters either side of each run of letters.
      {"abcdefghijklmnopqrstuvwxyz@[`{.txz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ@[`{.TXZ",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ@[`{.CSZ"},
  };
  for (const named& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string sheet_path = upper_case_ascii(c.typed);
    EXPECT_EQ(sheet_path, c.sheet_path);
    // Takes the upper-cased path, not the typed one. The last character is kept: in MONACO.H01 the
    // H and 0 give way and the 1 stays.
    EXPECT_EQ(make_setup_name(sheet_path), c.setup_path);
  }
}

TEST(SetupName, RefusesAFileNameTooShortToChange) {
  // Only what follows the last slash counts. LONGDIR/AB is long enough as a whole, but changing it
  // by position would overwrite the slash and give LONGDIRCSB.
  for (const char* path : {"AB", "X", "DIR/X", "LONGDIR/AB", "SHEETS/"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(failure_message([&] { make_setup_name(path); }),
              std::string("Error: Cannot make a setup file name from ") + path + "\n");
  }
}
