#include "sheet/decoding.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "setup/checksum.hpp"
#include "sheet/conversion.hpp"
#include "sheet/items.hpp"
#include "sheet/listing.hpp"
#include "sheet/value_rules.hpp"
#include "support/example_setup.hpp"
#include "support/failure_message.hpp"
#include "support/scratch_dir.hpp"
#include "support/zero_sheet.hpp"

namespace {

setup_bytes zero_file() {
  setup_bytes file{};
  std::copy(zero_setup.begin(), zero_setup.end(), file.begin());
  return file;
}

// The base file with `value` stored at `offset`, little-endian in `width`
// bytes, and its checksum made good.
setup_bytes file_with(std::size_t offset, std::size_t width, unsigned value) {
  setup_bytes file = zero_file();
  file[offset] = static_cast<std::uint8_t>(value);
  if (width == 2) {
    file[offset + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  return with_checksum(file);
}

// The file that the sheet decoded from `file` converts to.
setup_bytes converted_back(const decoded_sheet& back) {
  const sheet_conversion conversion = convert_sheet(back.sheet, "back.txt");
  EXPECT_TRUE(conversion.ok) << conversion.message << back.sheet;
  return conversion.file;
}

std::string refusal(std::span<const std::uint8_t> file) {
  return failure_message([&] { decode_setup(file, "LAP.CST"); });
}

}  // namespace

// Every value of every item, each byte it can hold: the sheet decoded
// converts to the byte, or to the nearest a sheet can write, named; and the
// check of that sheet marks the value only where a warning names it.
TEST(Decoding, EveryByteOfEveryItemComesBack) {
  std::size_t writable = 0;
  std::size_t unwritable = 0;
  for (const item_description& item : sheet_items) {
    for (std::size_t index = 0; index < item.values; ++index) {
      const std::size_t offset = item.offset + index * item.width;
      // A word's index: every one a sheet writes, and some beyond.
      const unsigned last = item.width == 2 ? 300 : 255;
      for (unsigned value = 0; value <= last; ++value) {
        const setup_bytes file = file_with(offset, item.width, value);
        const decoded_sheet back = decode_setup(file, "LAP.CST");
        const unsigned given = nearest_writable(item.rule, value);
        const sheet_conversion conversion = convert_sheet(back.sheet, "back.txt");
        SCOPED_TRACE(std::string(item.name) + " " + std::to_string(index) + " = " +
                     std::to_string(value));
        ASSERT_TRUE(conversion.ok) << conversion.message << back.sheet;
        ASSERT_EQ(conversion.file, file_with(offset, item.width, given));
        const sheet_listing listing = list_items(conversion.trace);
        ASSERT_EQ(listing.unreadable, 0u);
        ASSERT_LE(listing.marked, 1u) << back.sheet;
        ASSERT_EQ(back.warnings.size(), given == value && listing.marked == 0 ? 0u : 1u);
        const std::vector<file_bytes> at_value{{offset, item.width}};
        ASSERT_EQ(back.differs_at, given == value ? std::vector<file_bytes>{} : at_value);
        // Converting and reading back again is a fixed point, which only a
        // marked value still warns of.
        const decoded_sheet twice = decode_setup(conversion.file, "LAP.CST");
        ASSERT_EQ(twice.sheet, back.sheet);
        ASSERT_TRUE(twice.differs_at.empty());
        ASSERT_EQ(twice.warnings.size(), listing.marked);
        ++(given == value ? writable : unwritable);
      }
    }
  }
  // 40 values: 38 bytes and 2 words.
  EXPECT_EQ(writable + unwritable, 38u * 256 + 2u * 301);
  RecordProperty("writable", static_cast<int>(writable));
  RecordProperty("unwritable", static_cast<int>(unwritable));
}

TEST(Decoding, TheExampleSheetsFileComesBackAsASheetThatGivesIt) {
  setup_bytes file{};
  std::copy(example_setup.begin(), example_setup.end(), file.begin());
  const decoded_sheet back = decode_setup(file, "BELGIUM.CST");
  EXPECT_TRUE(back.warnings.empty());
  EXPECT_EQ(converted_back(back), file);
  // Each value at its blank, as the template lays it out.
  const std::string template_sheet =
      read_file(std::filesystem::path(VARDLE_EXAMPLES) / "template.txt");
  // The template from its ruler on, each blank filled and every other
  // character kept: a value ends at its blank's last character.
  const std::size_t ruler = template_sheet.find("\n0123456789");
  const std::string layout = template_sheet.substr(template_sheet.rfind('\n', ruler - 1) + 1);
  const std::string body = back.sheet.substr(back.sheet.find("\n\n") + 2);
  std::string blanked = body;
  for (std::size_t at = 0; at < layout.size() && at < blanked.size(); ++at) {
    if (layout[at] == '_') {
      blanked[at] = '_';
    }
  }
  EXPECT_EQ(blanked, layout);
  EXPECT_NE(body.find("\nAnti-roll bar (rear)                      750\n"), std::string::npos);
}

TEST(Decoding, TheWidestValuesKeepEveryColumn) {
  // Six gears of three digits, the longest brake and spring rate fill their
  // blanks to the last character.
  setup_bytes file = zero_file();
  std::fill(file.begin() + 34, file.begin() + 40, 255);
  file[41] = 255;
  file[70] = 255;  // front spring rate 2550
  file = with_checksum(file);
  const decoded_sheet back = decode_setup(file, "LAP.CST");
  EXPECT_NE(back.sheet.find("255,255,255,255,255,255"), std::string::npos) << back.sheet;
  EXPECT_NE(back.sheet.find("81.875"), std::string::npos);
  EXPECT_EQ(converted_back(back), file);
}

TEST(Decoding, RefusesWhatIsNotASoundSetupFile) {
  const setup_bytes good = zero_file();
  setup_bytes signature = good;
  signature[0] = 0xBF;
  setup_bytes checksum = good;
  checksum[83] ^= 1;
  setup_bytes content = good;
  content[50] = 1;  // the words no longer match
  const std::vector<std::uint8_t> longer = [&] {
    std::vector<std::uint8_t> bytes(good.begin(), good.end());
    bytes.push_back(0);
    return bytes;
  }();
  const struct {
    const char* name;
    std::span<const std::uint8_t> file;
    std::string message;
  } cases[] = {
      {"empty", {}, "Error: LAP.CST is not a setup file: it is not 84 bytes long\n"},
      {"short", std::span(good).first(83),
       "Error: LAP.CST is not a setup file: it is not 84 bytes long\n"},
      {"long", longer, "Error: LAP.CST is not a setup file: it is not 84 bytes long\n"},
      {"signature", signature,
       "Error: LAP.CST is not a setup file: it does not begin with the signature\n"},
      {"checksum word", checksum,
       "Error: LAP.CST is damaged: its checksum does not match its first 80 bytes\n"},
      {"changed content", content,
       "Error: LAP.CST is damaged: its checksum does not match its first 80 bytes\n"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(refusal(test.file), test.message);
  }
  // Each byte of the signature, the checksum made good: nothing but the
  // signature can tell.
  for (std::size_t at = 0; at < signature_size; ++at) {
    SCOPED_TRACE("signature byte " + std::to_string(at));
    setup_bytes changed = good;
    changed[at] ^= 0x40;
    EXPECT_EQ(refusal(with_checksum(changed)),
              "Error: LAP.CST is not a setup file: it does not begin with the signature\n");
  }
  EXPECT_EQ(refusal(good), "");
}

// The page's entry gives what --decode prints, or its one message.
TEST(Decoding, InMemoryGivesTheSheetOrTheMessage) {
  const setup_bytes good = zero_file();
  const decode_result read = decode_in_memory(good, "lap.cst");
  ASSERT_TRUE(read.ok) << read.message;
  EXPECT_EQ(read.message, "");
  EXPECT_EQ(read.back.sheet, decode_setup(good, "LAP.CST").sheet);

  const decode_result refused = decode_in_memory(std::span(good).first(80), "lap.cst");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message, "Error: LAP.CST is not a setup file: it is not 84 bytes long\n");
  EXPECT_EQ(refused.back.sheet, "");
}

TEST(Decoding, NamesEachUnwritableByteAndTheNearestASheetWrites) {
  const struct {
    std::size_t offset;
    std::size_t width;
    unsigned stored;
    unsigned given;
    std::string warning;
  } cases[] = {
      {5, 1, 20, 15,
       "Warning: byte 5 (Circuit) holds 20, which no sheet can write; the sheet gives 15 "
       "(Australia)\n"},
      {6, 1, 1, 0,
       "Warning: byte 6 (never written) holds 1, which no sheet can write; the sheet "
       "gives 0\n"},
      {32, 1, 100, 99,
       "Warning: byte 32 (Wings front) holds 100, which no sheet can write; the sheet gives 99\n"},
      {33, 1, 173, 99,
       "Warning: byte 33 (Wings rear) holds 173, which no sheet can write; the sheet gives 99\n"},
      {33, 1, 174, 247,
       "Warning: byte 33 (Wings rear) holds 174, which no sheet can write; the sheet gives 247 "
       "(-9)\n"},
      {40, 1, 3, 2,
       "Warning: byte 40 (fixed) holds 3, which no sheet can write; the sheet gives 2\n"},
      {42, 1, 1, 0,
       "Warning: byte 42 (fixed) holds 1, which no sheet can write; the sheet gives 0\n"},
      {43, 1, 0, 128,
       "Warning: byte 43 (fixed) holds 0, which no sheet can write; the sheet gives 128\n"},
      {46, 1, 0, 110,
       "Warning: byte 46 (fixed) holds 0, which no sheet can write; the sheet gives 110\n"},
      {47, 1, 9, 0,
       "Warning: byte 47 (never written) holds 9, which no sheet can write; the sheet "
       "gives 0\n"},
      {73, 1, 51, 50,
       "Warning: byte 73 (Rear Ride Height right) holds 51, which no sheet can write; the sheet "
       "gives 50 (25)\n"},
      {76, 2, 11, 10,
       "Warning: bytes 76-77 (Rear Anti-Roll) hold 11, which no sheet can write; the sheet "
       "gives 10 (1250)\n"},
      {78, 2, 0x100, 10,
       "Warning: bytes 78-79 (Front Anti-Roll) hold 256, which no sheet can write; the sheet "
       "gives 10 (12500)\n"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.warning);
    const decoded_sheet back =
        decode_setup(file_with(test.offset, test.width, test.stored), "X.CST");
    EXPECT_EQ(back.warnings, std::vector<std::string>{test.warning});
    const std::vector<file_bytes> at_test{{test.offset, test.width}};
    EXPECT_EQ(back.differs_at, at_test);
    const setup_bytes expected = test.offset == 43 || test.offset == 46
                                     ? zero_file()
                                     : file_with(test.offset, test.width, test.given);
    EXPECT_EQ(converted_back(back), expected);
  }
}

// A wing byte of 247 to 255 comes back exactly, as -9 to -1, which the check
// marks: it is named as such, and the files do not differ there. 246, which
// no sheet writes, is given as 247, and so also comes back as -9.
TEST(Decoding, NamesEachWingThatOnlyAMarkedTextWrites) {
  const struct {
    std::size_t offset;
    unsigned stored;
    unsigned given;
    std::string warning;
  } cases[] = {
      {32, 246, 247,
       "Warning: byte 32 (Wings front) holds 246, which no sheet can write; the sheet gives 247 "
       "(-9)\n"},
      {32, 247, 247,
       "Warning: byte 32 (Wings front) holds 247, which the sheet writes as -9, a text that "
       "vardle --check marks: a wing holds 0 to 99\n"},
      {32, 253, 253,
       "Warning: byte 32 (Wings front) holds 253, which the sheet writes as -3, a text that "
       "vardle --check marks: a wing holds 0 to 99\n"},
      {32, 255, 255,
       "Warning: byte 32 (Wings front) holds 255, which the sheet writes as -1, a text that "
       "vardle --check marks: a wing holds 0 to 99\n"},
      {33, 246, 247,
       "Warning: byte 33 (Wings rear) holds 246, which no sheet can write; the sheet gives 247 "
       "(-9)\n"},
      {33, 247, 247,
       "Warning: byte 33 (Wings rear) holds 247, which the sheet writes as -9, a text that "
       "vardle --check marks: a wing holds 0 to 99\n"},
      {33, 253, 253,
       "Warning: byte 33 (Wings rear) holds 253, which the sheet writes as -3, a text that "
       "vardle --check marks: a wing holds 0 to 99\n"},
      {33, 255, 255,
       "Warning: byte 33 (Wings rear) holds 255, which the sheet writes as -1, a text that "
       "vardle --check marks: a wing holds 0 to 99\n"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.warning);
    const decoded_sheet back = decode_setup(file_with(test.offset, 1, test.stored), "X.CST");
    EXPECT_EQ(back.warnings, std::vector<std::string>{test.warning});
    const std::vector<file_bytes> differs{{test.offset, 1}};
    EXPECT_EQ(back.differs_at, test.given == test.stored ? std::vector<file_bytes>{} : differs);
    EXPECT_EQ(converted_back(back), file_with(test.offset, 1, test.given));
  }
}
