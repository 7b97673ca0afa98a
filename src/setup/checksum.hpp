#pragma once

#include <cstdint>
#include <span>

#include "setup/car_setup.hpp"

// The setup file's two checksum words, fed one byte at a time in file order.
struct setup_checksum {
  std::uint16_t byte_sum = 0;
  std::uint16_t rotating_sum = 0;
};

inline void add_to_checksum(setup_checksum& sum, std::uint8_t byte) {
  sum.byte_sum = static_cast<std::uint16_t>(sum.byte_sum + byte);
  const auto rotated =
      static_cast<std::uint16_t>((sum.rotating_sum << 3) | (sum.rotating_sum >> 13));
  sum.rotating_sum = static_cast<std::uint16_t>(rotated + byte);
}

inline setup_checksum checksum_of(std::span<const std::uint8_t> bytes) {
  setup_checksum sum;
  for (const std::uint8_t byte : bytes) {
    add_to_checksum(sum, byte);
  }
  return sum;
}

// `file` with the two words the checksum pass writes, each low byte first,
// summed from the bytes ahead of them.
inline setup_bytes with_checksum(setup_bytes file) {
  const setup_checksum sum = checksum_of(std::span(file).first(checksum_offset));
  put_word(file, offsetof(car_setup, byte_sum), sum.byte_sum);
  put_word(file, offsetof(car_setup, rotating_sum), sum.rotating_sum);
  return file;
}
