#pragma once

// The setup file's two checksum words, worked out here by their own rule and
// not by the program's code, so that a fault there cannot hide itself: this
// header includes nothing of the program's.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The four bytes that end a setup file whose first 80 bytes are those of
// `file` (which holds at least 80): the sum of those bytes, then the sum that rotates left by three
// bits before each byte is added, each a 16-bit word, low byte first.
inline std::array<std::uint8_t, 4> independent_checksum(std::span<const std::uint8_t> file) {
  unsigned byte_sum = 0;
  unsigned rotating_sum = 0;
  for (std::size_t at = 0; at < 80; ++at) {
    byte_sum = (byte_sum + file[at]) & 0xFFFFu;
    rotating_sum = (((rotating_sum << 3) | (rotating_sum >> 13)) + file[at]) & 0xFFFFu;
  }
  return {static_cast<std::uint8_t>(byte_sum & 0xFFu), static_cast<std::uint8_t>(byte_sum >> 8),
          static_cast<std::uint8_t>(rotating_sum & 0xFFu),
          static_cast<std::uint8_t>(rotating_sum >> 8)};
}
