#include "names/setup_name.hpp"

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
    EXPECT_EQ(make_setup_name(sheet_path), c.setup_path);
  }
}

TEST(SetupName, RefusesAFileNameTooShortToChange) {
  for (const char* path : {"AB", "X", "DIR/X", "LONGDIR/AB", "SHEETS/"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(failure_message([&] { make_setup_name(path); }),
              std::string("Error: Cannot make a setup file name from ") + path + "\n");
  }
}

TEST(SetupName, GivesTheSheetNameWhoseSetupNameIsTheFileItself) {
  struct named {
    const char* setup_path;
    const char* sheet_path;
  };
  const named cases[] = {
      {"LAP.CST", "LAP.TXT"},
      {"MONACO.CS1", "MONACO.TX1"},
      {"RUNS/SPA.CSX", "RUNS/SPA.TXX"},
      {"CSC", "TXC"},
      {"lap.cst", "lap.txt"},  // a lower-case letter gives a lower-case one
      {"Lap.cSt", "Lap.tXt"},  // each keeps its own case
      {"caf\xc3\xa9.cs_", "caf\xc3\xa9.tx_"},
  };
  for (const named& c : cases) {
    SCOPED_TRACE(c.setup_path);
    EXPECT_EQ(sheet_name_for(c.setup_path), c.sheet_path);
    // The sheet, converted, writes its setup file under the file's own name.
    EXPECT_EQ(make_setup_name(upper_case_ascii(sheet_name_for(c.setup_path))),
              upper_case_ascii(c.setup_path));
  }
  for (const char* path : {"AB", "DIR/X", "SHEETS/"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(failure_message([&] { sheet_name_for(path); }),
              std::string("Error: Cannot make a setup file name from ") + path + "\n");
  }
}
