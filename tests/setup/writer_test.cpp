/*
 * Drives the three passes that put a setup on disk: `write_setup` makes a temporary in the
 * destination's directory, `add_checksum` fills in its last four bytes, and `install_setup` gives
 * it the final name. The passes share one `setup_file` and run in that order, since each works on
 * the temporary the one before left there. The tests use real files in a scratch directory and
 * compare bytes, directory entries and error messages, for finished runs and for runs stopped
 * partway.
 */
#include "setup/writer.hpp"

#include <gtest/gtest.h>

#include "files/destination.hpp"
#include "setup/checksum.hpp"
#include "support/failure_message.hpp"
#include "support/scratch_dir.hpp"

namespace fs = std::filesystem;

namespace {

// Expands run lengths: {3, 0x6E} becomes three bytes of 0x6E, so a mostly zero 84-byte file can be
// written as a short table.
std::vector<std::uint8_t> from_hex_runs(std::initializer_list<std::pair<int, std::uint8_t>> runs) {
  std::vector<std::uint8_t> bytes;
  for (const auto& [count, value] : runs) {
    bytes.insert(bytes.end(), static_cast<std::size_t>(count), value);
  }
  return bytes;
}

// The destination that writing to `path` would have.
files::destination place_of(const fs::path& path) {
  std::optional<files::destination> place = files::find_destination(path);
  if (!place) {
    // `ASSERT_` macros need a function returning void, so this records the failure and hands back
    // an empty destination; the calling test runs on.
    ADD_FAILURE() << "no destination for " << path;
    return {};
  }
  return std::move(*place);
}

// A setup file whose temporary is `name` in the destination's directory, as
// the test makes it.
void use_temporary(setup_file& file, const fs::path& name) {
  // The temporary points into `file` itself, so `file` must stay where it is, neither moved nor
  // copied, for as long as the temporary is used.
  file.temporary.directory = &file.destination.directory;
  file.temporary.name = name;
}

void write_whole_file(setup_file& file, car_setup& setup) {
  write_setup(file, setup);
  add_checksum(file);
  install_setup(file);
}

}  // namespace

TEST(SetupWriter, WritesTheEmptyRecordWithItsChecksum) {
  scratch_dir dir;
  setup_file file{.destination = place_of(dir / "LAP.CST"), .shown_path = "LAP.CST"};
  car_setup setup{};
  write_whole_file(file, setup);
  // The runs add up to 84 bytes. The last four are the sums, low byte first: F0 03 is 0x03F0 =
  // 1008 and 29 66 is 0x6629 = 26153.
  const auto expected = from_hex_runs({{1, 0xBE},
                                       {1, 0xA1},
                                       {1, 0x3D},
                                       {1, 0x85},
                                       {1, 0x03},
                                       {35, 0x00},
                                       {1, 0x02},
                                       {2, 0x00},
                                       {1, 0x80},
                                       {3, 0x6E},
                                       {33, 0x00},
                                       {1, 0xF0},
                                       {1, 0x03},
                                       {1, 0x29},
                                       {1, 0x66}});
  EXPECT_EQ(read_bytes(dir / "LAP.CST"), expected);
  // Finding the one name shows that the temporary has become the file and left nothing beside it.
  EXPECT_EQ(entry_names(dir.path), std::vector<std::string>{"LAP.CST"});
}

TEST(SetupWriter, ReplacesAnExistingFileWithAChecksummedOne) {
  scratch_dir dir;
  // Longer than a setup file, so old bytes left behind the new ones would show in the size check
  // below.
  write_file(dir / "LAP.CST", std::string(1000, 'x'));
  setup_file file{.destination = place_of(dir / "LAP.CST"), .shown_path = "LAP.CST"};
  car_setup setup{};
  setup.circuit = 9;
  setup.gears = {14, 17, 21, 25, 28, 31};
  // The two bytes differ, so writing them in the wrong order would be caught at offsets 78 and 79.
  setup.front_anti_roll = {0x07, 0x01};
  write_whole_file(file, setup);

  const auto bytes = read_bytes(dir / "LAP.CST");
  // Fatal on purpose: the span and the fixed indexes below need all 84 bytes to be there.
  ASSERT_EQ(bytes.size(), setup_file_size);
  const setup_checksum sum = checksum_of(std::span(bytes).first(checksum_offset));
  EXPECT_EQ(bytes[80] | bytes[81] << 8, sum.byte_sum);
  EXPECT_EQ(bytes[82] | bytes[83] << 8, sum.rotating_sum);
  EXPECT_EQ(bytes[5], 9);
  EXPECT_EQ(bytes[78], 0x07);
  EXPECT_EQ(bytes[79], 0x01);
}

TEST(SetupWriter, TheChecksumCoversAllButTheFileLastFourBytes) {
  // The pass works on the file it finds: here three bytes and room for the sums.
  scratch_dir dir;
  setup_file file{.destination = place_of(dir / "X.CST"), .shown_path = "X.CST"};
  use_temporary(file, "X.tmp");
  // The length is given because a plain literal would end at its first zero byte. The sums must
  // cover "abc" only: even a zero byte rotates the second sum, turning 0x1BB3 into 0xDD98.
  write_file(dir / "X.tmp", std::string("abc\0\0\0\0", 7));
  add_checksum(file);
  EXPECT_EQ(read_file(dir / "X.tmp"), "abc\x26\x01\xB3\x1B");
}

TEST(SetupWriter, ReportsEachPassFailure) {
  // No destination for no name at all.
  EXPECT_FALSE(files::find_destination("").has_value());

  scratch_dir dir;
  car_setup setup{};

  // The directory, held, is removed before the file is made in it.
  fs::create_directory(dir / "gone");
  // `place_of` must run while the directory still exists. The shown path is spelled differently
  // from the real one, which proves that the message uses `shown_path`.
  setup_file nowhere{.destination = place_of(dir / "gone" / "LAP.CST"),
                     .shown_path = "GONE/LAP.CST"};
  fs::remove(dir / "gone");
  EXPECT_EQ(failure_message([&] { write_setup(nowhere, setup); }),
            "Error: Cannot create GONE/LAP.CST\n");

  // `write_setup` was not called, so there is no temporary to open.
  setup_file never_made{.destination = place_of(dir / "LAP.CST"), .shown_path = "LAP.CST"};
  EXPECT_EQ(failure_message([&] { add_checksum(never_made); }),
            "Error: cannot open LAP.CST for update\n");

  setup_file gone{.destination = place_of(dir / "LAP.CST"), .shown_path = "LAP.CST"};
  // Here a temporary is named but no such file exists; the message is the same as for one that was
  // not made.
  use_temporary(gone, "vanished.tmp");
  EXPECT_EQ(failure_message([&] { add_checksum(gone); }),
            "Error: cannot open LAP.CST for update\n");

  // The pass never writes through a link put in the temporary's place.
  write_file(dir / "other", std::string(84, 'o'));
  setup_file linked{.destination = place_of(dir / "LAP.CST"), .shown_path = "LAP.CST"};
  use_temporary(linked, "linked.tmp");
  fs::create_symlink(dir / "other", dir / "linked.tmp");
  EXPECT_EQ(failure_message([&] { add_checksum(linked); }),
            "Error: cannot open LAP.CST for update\n");
  EXPECT_EQ(read_file(dir / "other"), std::string(84, 'o'));

  setup_file tiny{.destination = place_of(dir / "LAP.CST"), .shown_path = "LAP.CST"};
  use_temporary(tiny, "tiny.tmp");
  // Two bytes cannot hold the four bytes of sums, so the file opens but the pass still fails.
  write_file(dir / "tiny.tmp", "ab");
  EXPECT_EQ(failure_message([&] { add_checksum(tiny); }), "Error: cannot create checksum\n");
}

// What the name holds is looked at again just before the finished file takes
// it: a directory or a link that appeared there meanwhile is not replaced,
// nor the sheet when the name now leads to it. The temporary goes either way.
TEST(SetupWriter, InstallLooksAtTheNameAgain) {
  // `change` is a plain function pointer, so the lambdas can capture nothing and are handed the
  // directory instead.
  const struct {
    const char* name;
    void (*change)(const fs::path& dir);
    std::string message;
  } cases[] = {
      {"a directory", [](const fs::path& dir) { fs::create_directories(dir / "BUSY.CST/inside"); },
       "Error: Cannot create BUSY.CST\n"},
      {"a link", [](const fs::path& dir) { fs::create_symlink("elsewhere", dir / "BUSY.CST"); },
       "Error: Cannot create BUSY.CST\n"},
      {"the sheet",
       [](const fs::path& dir) { fs::create_hard_link(dir / "sheet", dir / "BUSY.CST"); },
       "Error: Setup file BUSY.CST would replace the sheet\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    write_file(dir / "sheet", "the sheet");
    files::file_ptr sheet = files::open_for_reading(dir / "sheet");
    ASSERT_TRUE(sheet);
    // The lambda bounds the life of `blocked`: it is destroyed on return, before the directory is
    // looked at again. The snapshot it returns was taken after the change but before the install,
    // so it still lists the temporary.
    const tree before = [&] {
      setup_file blocked{.destination = place_of(dir / "BUSY.CST"),
                         .shown_path = "BUSY.CST",
                         .sheet = files::identity_of(sheet.get())};
      car_setup setup{};
      write_setup(blocked, setup);
      add_checksum(blocked);
      c.change(dir.path);
      const tree changed = tree_snapshot(dir.path);
      EXPECT_EQ(failure_message([&] { install_setup(blocked); }), c.message);
      return changed;
    }();
    tree expected = before;
    for (auto entry = expected.begin(); entry != expected.end();) {
      // `erase` returns the entry after the one removed, so the loop steps forward only when it
      // keeps an entry. What remains is the directory without the temporary.
      entry = entry->first.starts_with("vardle-") ? expected.erase(entry) : std::next(entry);
    }
    EXPECT_EQ(tree_snapshot(dir.path), expected);
    EXPECT_EQ(read_file(dir / "sheet"), "the sheet");
  }
}

TEST(SetupWriter, AnUnfinishedFileIsRemoved) {
  scratch_dir dir;
  write_file(dir / "LAP.CST", "old");
  {
    setup_file file{.destination = place_of(dir / "LAP.CST"), .shown_path = "LAP.CST"};
    car_setup setup{};
    // Stops after the first pass. The second entry counted below is the temporary, which must go
    // when `file` leaves the scope while the old contents stay.
    write_setup(file, setup);
    EXPECT_EQ(entry_names(dir.path).size(), 2u);
  }
  EXPECT_EQ(entry_names(dir.path), std::vector<std::string>{"LAP.CST"});
  EXPECT_EQ(read_file(dir / "LAP.CST"), "old");
}
