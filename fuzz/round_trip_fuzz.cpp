// A libFuzzer target for both directions between sheets and setup files.
// The input's first 80 bytes, made a sound setup file, must decode into a
// sheet that converts to the same file, but for the bytes no sheet writes,
// each named, which take the nearest value a sheet writes, and that the check marks
// nowhere but at the values a warning names. The whole input, as a sheet,
// must be listed with the bytes its file holds.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "setup/checksum.hpp"
#include "sheet/conversion.hpp"
#include "sheet/decoding.hpp"
#include "sheet/item_bytes.hpp"
#include "sheet/items.hpp"
#include "sheet/listing.hpp"
#include "sheet/value_rules.hpp"
#include "support/require.hpp"

namespace {

setup_bytes sound_file(std::span<const std::uint8_t> data) {
  setup_bytes file{};
  std::copy_n(data.begin(), std::min<std::size_t>(data.size(), checksum_offset), file.begin());
  const std::uint8_t signature[] = {0xBE, 0xA1, 0x3D, 0x85, 0x03};
  std::copy(std::begin(signature), std::end(signature), file.begin());
  return with_checksum(file);
}

void check_round_trip(const setup_bytes& file) {
  const decoded_sheet back = decode_setup(file, "FUZZ.CST");
  const sheet_conversion again = convert_sheet(back.sheet, "fuzz.txt");
  require(again.ok, "the sheet decoded converts", again.message + back.sheet);
  // Where the two files differ, each differing value was named.
  std::size_t differing = 0;
  for (std::size_t at = 0; at < checksum_offset; ++at) {
    const auto item = std::find_if(sheet_items.begin(), sheet_items.end(), [&](const auto& i) {
      return at >= i.offset && at < i.offset + i.values * i.width;
    });
    if (item != sheet_items.end() && item->width == 2) {
      if (at == item->offset || at == item->offset + 2) {
        const std::size_t index = (at - item->offset) / 2;
        const unsigned stored = stored_value(file, *item, index);
        const unsigned given = stored_value(again.file, *item, index);
        require(given == nearest_writable(item->rule, stored),
                "an unwritable word given as the nearest");
        differing += stored != given ? 1 : 0;
      }
      continue;
    }
    if (file[at] != again.file[at]) {
      ++differing;
      if (item != sheet_items.end()) {
        require(again.file[at] == nearest_writable(item->rule, file[at]),
                "an unwritable byte given as the nearest");
      }
    }
  }
  require(differing == back.differs_at.size(), "every unwritable byte named, and only those");
  // The check of the sheet decoded marks a value only where a warning
  // named it: a byte the sheet gives another value for, or one that only a
  // text the check marks writes.
  const sheet_listing listing = list_items(again.trace);
  require(listing.unreadable == 0, "the sheet decoded is read whole", back.sheet);
  std::size_t marked_texts_kept = 0;
  for (const listed_item& item : listing.items) {
    for (std::size_t index = 0; index < item.values.size(); ++index) {
      const listed_value& value = item.values[index];
      if (back.warnings.empty()) {
        require(value.state != value_state::marked, "a sheet decoded without a warning is held",
                std::string(item.item->name) + "\n" + back.sheet);
      }
      if (value.state == value_state::marked &&
          stored_value(file, *item.item, index) == value.stored) {
        ++marked_texts_kept;
      }
    }
  }
  require(back.warnings.size() == differing + marked_texts_kept,
          "a warning for each unwritable byte and each marked value, and only those", back.sheet);
  // And the file converted from the sheet reads back to the same sheet, whose
  // every byte it then gives.
  const decoded_sheet twice = decode_setup(again.file, "FUZZ.CST");
  require(twice.sheet == back.sheet && twice.differs_at.empty(),
          "a converted file reads back whole");
  require(twice.warnings.size() == listing.marked, "a warning for each marked value");
}

// The listing shows, for each value, the byte the file holds. (Which values
// it marks is the conversion target's to check.)
void check_listing(std::string_view sheet) {
  const sheet_conversion conversion = convert_sheet(sheet, "fuzz.txt");
  if (!conversion.ok) {
    return;
  }
  const sheet_listing listing = list_items(conversion.trace);
  for (const listed_item& item : listing.items) {
    for (std::size_t index = 0; index < item.values.size(); ++index) {
      require(item.values[index].stored == stored_value(conversion.file, *item.item, index),
              "stored value", item.item->name);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  check_round_trip(sound_file(input));
  check_listing(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
