#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "reader/read_skip.hpp"
#include "reader/read_skip_rule.hpp"

namespace {

// Line feeds are found 64 characters at a time by plain compares, ANDs and
// ORs over whole spans, which compilers turn into vector instructions on
// any processor that has them (SSE2, NEON); without them they stay a
// character at a time, several times slower than the C library's memchr,
// as in the page's module, built without WebAssembly's SIMD so that every
// browser with WebAssembly runs it (src/reader/CMakeLists.txt). No such
// instruction gathers one bit per character in order, so the span's eighths
// are ORed into one word and its bits put in order after.
constexpr std::size_t span_size = 64;

// A line feed at character i of a span sets bit i / 8 of byte i % 8.
constexpr std::array<unsigned char, span_size> eighth_bits = [] {
  std::array<unsigned char, span_size> bits{};
  for (std::size_t i = 0; i < span_size; ++i) {
    bits[i] = static_cast<unsigned char>(1u << (i / 8));
  }
  return bits;
}();

// Bit 8j + k set where character 8k + j of the span is a line feed.
std::uint64_t gathered_feeds(const char* span) {
  std::array<unsigned char, span_size> marks;
  for (std::size_t i = 0; i < span_size; ++i) {
    const auto all_or_none = static_cast<unsigned char>(-static_cast<int>(span[i] == '\n'));
    marks[i] = static_cast<unsigned char>(all_or_none & eighth_bits[i]);
  }
  std::array<std::uint64_t, 8> eighths;
  std::memcpy(eighths.data(), marks.data(), span_size);
  std::uint64_t gathered = 0;
  for (const std::uint64_t eighth : eighths) {
    gathered |= eighth;
  }
  // The words were read in the host's byte order; byte j belongs in bits
  // 8j to 8j + 7.
  if constexpr (std::endian::native == std::endian::big) {
    std::uint64_t reversed = 0;
    for (int byte = 0; byte < 8; ++byte, gathered >>= 8) {
      reversed = (reversed << 8) | (gathered & 0xFF);
    }
    gathered = reversed;
  }
  return gathered;
}

// Bit 8j + k to bit 8k + j, so that bit i is character i: the 8 by 8
// bit-matrix transpose, in three exchanges of blocks.
std::uint64_t in_order(std::uint64_t gathered) {
  std::uint64_t x = gathered;
  std::uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAu;
  x ^= t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCu;
  x ^= t ^ (t << 14);
  t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0u;
  x ^= t ^ (t << 28);
  return x;
}

}  // namespace

std::size_t reads_to_skip(std::string_view text, char first, std::size_t read_length) {
  read_walk walk{.text = text, .first = first, .read_length = read_length};
  if (stops_at_the_start(walk)) {
    return 0;
  }
  // The stretch at the end, too short for a span, is looked at in a copy
  // padded with characters that are not line feeds, so that every span is
  // found alike.
  std::array<char, span_size> last{};
  const std::size_t whole = text.size() - text.size() % span_size;
  std::memcpy(last.data(), text.data() + whole, text.size() - whole);
  const auto characters_at = [&](std::size_t span) {
    return span < whole ? text.data() + span : static_cast<const char*>(last.data());
  };
  // Each span's line feeds are gathered while the one before is handed to
  // the rule: the gathering waits on none of the rule's branches, so it is
  // done when a mispredicted one is put right.
  std::uint64_t next = gathered_feeds(characters_at(0));
  for (std::size_t span = 0; span < text.size(); span += span_size) {
    const std::uint64_t gathered = next;
    next = gathered_feeds(characters_at(span + span_size));
    if (gathered == 0) {
      continue;
    }
    // A span of a log of long lines holds a single line feed, whose bit
    // tells its character without the transpose.
    if ((gathered & (gathered - 1)) == 0) {
      const auto bit = static_cast<std::size_t>(std::countr_zero(gathered));
      if (!passes_line_feed(walk, span + 8 * (bit % 8) + bit / 8)) {
        return walk.read;
      }
      continue;
    }
    for (std::uint64_t feeds = in_order(gathered); feeds != 0; feeds &= feeds - 1) {
      if (!passes_line_feed(walk, span + static_cast<std::size_t>(std::countr_zero(feeds)))) {
        return walk.read;
      }
    }
  }
  return past_the_last_line_feed(walk);
}
