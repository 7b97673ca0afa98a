#include "setup/writer.hpp"

#include <gtest/gtest.h>

#include "setup/checksum.hpp"
#include "support/failure_message.hpp"
#include "support/scratch_dir.hpp"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> from_hex_runs(std::initializer_list<std::pair<int, std::uint8_t>> runs) {
  std::vector<std::uint8_t> bytes;
  for (const auto& [count, value] : runs) {
    bytes.insert(bytes.end(), static_cast<std::size_t>(count), value);
  }
  return bytes;
}

void write_whole_file(setup_file& file, car_setup& setup) {
  write_setup(file, setup);
  add_checksum(file);
  install_setup(file);
}

}  // namespace

TEST(SetupWriter, WritesTheEmptyRecordWithItsChecksum) {
  scratch_dir dir;
  setup_file file{.destination = dir / "LAP.CST", .shown_path = "LAP.CST"};
  car_setup setup{};
  write_whole_file(file, setup);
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
  EXPECT_EQ(entry_names(dir.path), std::vector<std::string>{"LAP.CST"});
}

TEST(SetupWriter, ReplacesAnExistingFileWithAChecksummedOne) {
  scratch_dir dir;
  write_file(dir / "LAP.CST", std::string(1000, 'x'));
  setup_file file{.destination = dir / "LAP.CST", .shown_path = "LAP.CST"};
  car_setup setup{};
  setup.circuit = 9;
  setup.gears = {14, 17, 21, 25, 28, 31};
  setup.front_anti_roll = 0x0107;
  write_whole_file(file, setup);

  const auto bytes = read_bytes(dir / "LAP.CST");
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
  setup_file file{.destination = dir / "X.CST", .shown_path = "X.CST"};
  file.temporary.path = dir / "X.tmp";
  write_file(file.temporary.path, std::string("abc\0\0\0\0", 7));
  add_checksum(file);
  EXPECT_EQ(read_file(file.temporary.path), "abc\x26\x01\xB3\x1B");
}

TEST(SetupWriter, ReportsEachPassFailure) {
  scratch_dir dir;
  car_setup setup{};

  setup_file nowhere{.destination = dir / "missing" / "LAP.CST", .shown_path = "MISSING/LAP.CST"};
  EXPECT_EQ(failure_message([&] { write_setup(nowhere, setup); }),
            "Error: Cannot create MISSING/LAP.CST\n");

  setup_file gone{.destination = dir / "LAP.CST", .shown_path = "LAP.CST"};
  gone.temporary.path = dir / "vanished.tmp";
  EXPECT_EQ(failure_message([&] { add_checksum(gone); }),
            "Error: cannot open LAP.CST for update\n");

  // The pass never writes through a link put in the temporary's place.
  write_file(dir / "other", std::string(84, 'o'));
  setup_file linked{.destination = dir / "LAP.CST", .shown_path = "LAP.CST"};
  linked.temporary.path = dir / "linked.tmp";
  fs::create_symlink(dir / "other", linked.temporary.path);
  EXPECT_EQ(failure_message([&] { add_checksum(linked); }),
            "Error: cannot open LAP.CST for update\n");
  EXPECT_EQ(read_file(dir / "other"), std::string(84, 'o'));

  setup_file tiny{.destination = dir / "LAP.CST", .shown_path = "LAP.CST"};
  tiny.temporary.path = dir / "tiny.tmp";
  write_file(tiny.temporary.path, "ab");
  EXPECT_EQ(failure_message([&] { add_checksum(tiny); }), "Error: cannot create checksum\n");

  // A directory in the way of the finished file.
  fs::create_directories(dir / "BUSY.CST" / "inside");
  setup_file blocked{.destination = dir / "BUSY.CST", .shown_path = "BUSY.CST"};
  write_setup(blocked, setup);
  add_checksum(blocked);
  EXPECT_EQ(failure_message([&] { install_setup(blocked); }), "Error: Cannot create BUSY.CST\n");
}

TEST(SetupWriter, AnUnfinishedFileIsRemoved) {
  scratch_dir dir;
  write_file(dir / "LAP.CST", "old");
  {
    setup_file file{.destination = dir / "LAP.CST", .shown_path = "LAP.CST"};
    car_setup setup{};
    write_setup(file, setup);
    EXPECT_EQ(entry_names(dir.path).size(), 2u);
  }
  EXPECT_EQ(entry_names(dir.path), std::vector<std::string>{"LAP.CST"});
  EXPECT_EQ(read_file(dir / "LAP.CST"), "old");
}
