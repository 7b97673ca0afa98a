#pragma once

#include <bit>
#include <optional>
#include <string>
#include <string_view>

#include "setup/car_setup.hpp"
#include "sheet/item_bytes.hpp"
#include "sheet/item_reading.hpp"
#include "sheet/items.hpp"
#include "support/sheet_line.hpp"

// A record whose every byte is marked, so that a test sees exactly which
// bytes a conversion wrote.
inline car_setup marked_setup() {
  setup_bytes bytes;
  bytes.fill(0xA5);
  return std::bit_cast<car_setup>(bytes);
}

inline setup_bytes bytes_of(const car_setup& setup) {
  return std::bit_cast<setup_bytes>(setup);
}

// What the walk makes of `item` on its line: the message it fails with when
// a value cannot be read, and then nothing stored; or no message, and the
// bytes of a marked record that the reading was stored in.
struct item_conversion {
  std::string message;
  std::optional<setup_bytes> stored;
};

inline item_conversion convert_line(const item_description& item, std::string_view line) {
  const item_reading reading = read_item(line, item);
  if (reading.unreadable) {
    return {unreadable_message(item), std::nullopt};
  }
  car_setup setup = marked_setup();
  store_item(item, reading, setup);
  return {"", bytes_of(setup)};
}

// Expects `item` on `line` to fail with `message`, or, for "", to turn a
// marked record into `expected`.
inline void expect_conversion(const item_description& item, std::string_view line,
                              std::string_view message, const car_setup& expected) {
  SCOPED_TRACE(line);
  const item_conversion result = convert_line(item, line);
  EXPECT_EQ(result.message, message);
  EXPECT_EQ(result.stored, message.empty() ? std::optional(bytes_of(expected)) : std::nullopt);
}
