#include "reader/read_skip.hpp"

#include <bit>
#include <cstdint>


#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define VARDLE_READ_SKIP_SSE2 1
#endif

#ifdef VARDLE_READ_SKIP_SSE2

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

std::size_t reads_to_skip(std::string_view text, char first, std::size_t read_length) {
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  if (size == 0 || bytes[0] == first) {
    return 0;
  }
  // `read` is the start of a read already rejected; `at` the next line feed.
  // A line longer than a read holds more reads, one every read_length
  // characters up to its line feed.
  std::size_t read = 0;
  auto passes_line_feed = [&](std::size_t at) {
    while (at - read >= read_length) {
      read += read_length;
      if (bytes[read] == first) {
        return false;
      }
    }
    read = at + 1;
    return read < size && bytes[read] != first;
  };

  std::size_t span = 0;
  for (; span + span_size <= size; span += span_size) {
    for (std::uint64_t feeds = line_feeds(bytes + span); feeds != 0; feeds &= feeds - 1) {
      if (!passes_line_feed(span + static_cast<std::size_t>(std::countr_zero(feeds)))) {
        return read;
      }
    }
  }
  for (; span < size; ++span) {
    if (bytes[span] == '\n' && !passes_line_feed(span)) {
      return read;
    }
  }
  // No line feed after `read`: the full-length reads up to the end are whole.
  while (size - read >= read_length) {
    read += read_length;
    if (read == size || bytes[read] == first) {
      return read;
    }
  }
  return read;
}

#else

std::size_t reads_to_skip(std::string_view, char, std::size_t) {
  return 0;
}

#endif
