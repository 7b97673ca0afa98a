#include <emmintrin.h>

#include <bit>
#include <cstdint>

#include "reader/read_skip.hpp"
#include "reader/read_skip_rule.hpp"

namespace {

constexpr std::size_t span_size = 64;

// Bit i set where span[i] is a line feed, for the 64 characters at `span`.
std::uint64_t line_feeds(const char* span) {
  const __m128i feed = _mm_set1_epi8('\n');
  std::uint64_t mask = 0;
  for (int part = 0; part < 4; ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(span + 16 * part));
    const auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feed)));
    mask |= static_cast<std::uint64_t>(bits) << (16 * part);
  }
  return mask;
}

}  // namespace

// Line feeds found 64 characters at a time, each stretch compared once
// however many it holds; the stretch at the end too short for that, by
// memchr.
std::size_t reads_to_skip(std::string_view text, char first, std::size_t read_length) {
  read_walk walk{.text = text, .first = first, .read_length = read_length};
  if (stops_at_the_start(walk)) {
    return 0;
  }
  std::size_t span = 0;
  for (; span + span_size <= text.size(); span += span_size) {
    for (std::uint64_t feeds = line_feeds(text.data() + span); feeds != 0; feeds &= feeds - 1) {
      if (!passes_line_feed(walk, span + static_cast<std::size_t>(std::countr_zero(feeds)))) {
        return walk.read;
      }
    }
  }
  for (std::size_t feed = find_line_feed(text, span); feed < text.size();
       feed = find_line_feed(text, walk.read)) {
    if (!passes_line_feed(walk, feed)) {
      return walk.read;
    }
  }
  return past_the_last_line_feed(walk);
}
