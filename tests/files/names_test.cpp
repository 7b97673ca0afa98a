/*
 * Checks how files::find_existing and files::find_replaceable turn a typed name into the spelling
 * of an entry on disk when the letter case differs. Each test fills its own scratch_dir and
 * compares the returned path with the expected one. Where nothing matches, find_existing gives
 * std::nullopt, while find_replaceable hands back the name it was asked for, ready for a new file.
 */
#include "files/names.hpp"

#include <gtest/gtest.h>

#include "support/scratch_dir.hpp"

namespace fs = std::filesystem;

TEST(FindExisting, PrefersTheExactNameThenTheFirstCaseVariant) {
  scratch_dir dir;
  // The three spellings of lap.txt are separate entries only on a case-sensitive file system,
  // which the expected results depend on.
  for (const char* name : {"lap.TXT", "Lap.txt", "LAP.TXT", "other.txt"}) {
    write_file(dir / name, name);
  }
  struct lookup {
    const char* typed;
    const char* found;
  };
  const lookup cases[] = {
      {"Lap.txt", "Lap.txt"},  // exact
      {"lap.txt", "LAP.TXT"},  // no exact entry: "LAP.TXT" < "Lap.txt" < "lap.TXT" in byte order
      {"OTHER.TXT", "other.txt"},
  };
  for (const lookup& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(files::find_existing(dir / c.typed), dir / c.found);
  }
  // The whole name must match: one differing letter, or a missing extension, finds nothing.
  EXPECT_EQ(files::find_existing(dir / "lap.txx"), std::nullopt);
  EXPECT_EQ(files::find_existing(dir / "lap"), std::nullopt);
}

// Only a to z and A to Z pair up; the characters just outside each run of
// letters ('@' '[' '`' '{') match only themselves.
TEST(FindExisting, IgnoresTheCaseOfLettersOnly) {
  scratch_dir dir;
  write_file(dir / "az@[`{.txt", "");
  EXPECT_EQ(files::find_existing(dir / "AZ@[`{.TXT"), dir / "az@[`{.txt");
  // Each name swaps one character for its partner 0x20 away, the same distance as between 'A' and
  // 'a': '[' (0x5B) for '{' (0x7B), or '@' (0x40) for '`' (0x60), and the reverse. A comparison
  // that merely ignored that bit would wrongly match all four.
  for (const char* typed : {"az@{`{.txt", "az`[`{.txt", "az@[@{.txt", "az@[`[.txt"}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(files::find_existing(dir / typed), std::nullopt);
  }
}

TEST(FindExisting, ResolvesEveryComponent) {
  scratch_dir dir;
  fs::create_directories(dir / "Sheets" / "Spa");
  write_file(dir / "Sheets" / "Spa" / "LAP.TXT", "");
  // Both spellings of the directory, "spa" and "SPA", are resolved separately, and the ".." and
  // "." stay in the result. Path equality compares element by element, so a normalized
  // "Sheets/Spa/LAP.TXT" would fail here.
  EXPECT_EQ(files::find_existing(dir / "SHEETS/spa/../SPA/./lap.txt"),
            dir / "Sheets/Spa/../Spa/./LAP.TXT");
  EXPECT_EQ(files::find_existing(dir / "sheets/nowhere/lap.txt"), std::nullopt);
  // A file where a directory should be holds no entries.
  EXPECT_EQ(files::find_existing(dir / "sheets/spa/lap.txt/x"), std::nullopt);
}

TEST(FindExisting, LooksInTheCurrentDirectoryForARelativeName) {
  scratch_dir dir;
  write_file(dir / "LAP.TXT", "");
  const fs::path before = fs::current_path();
  fs::current_path(dir.path);
  const auto found = files::find_existing("lap.txt");
  // The working directory belongs to the whole process, so it is put back before the check and
  // before dir goes out of scope. The lookup had to come first, as its relative name depends on
  // it.
  fs::current_path(before);
  // The result stays relative, without a leading "./", which would be an extra path element and
  // compare unequal.
  EXPECT_EQ(found, fs::path("LAP.TXT"));
}

TEST(FindReplaceable, TakesOverAnExistingCaseVariant) {
  scratch_dir dir;
  EXPECT_EQ(files::find_replaceable(dir.path, "LAP.CST"), dir / "LAP.CST");  // a new file
  write_file(dir / "lap.cst", "");
  write_file(dir / "Lap.Cst", "");
  // With two variants and no exact entry, the first in byte order wins: 'L' (0x4C) sorts before
  // 'l' (0x6C).
  EXPECT_EQ(files::find_replaceable(dir.path, "LAP.CST"), dir / "Lap.Cst");
  write_file(dir / "LAP.CST", "");
  // Once the exact name exists it is preferred, though both variants are still there.
  EXPECT_EQ(files::find_replaceable(dir.path, "LAP.CST"), dir / "LAP.CST");
}
