#pragma once

#include <cstdint>
#include <span>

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
