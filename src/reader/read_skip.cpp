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
// are ORed into one word and its bits put in order after. The check's skip
// gathers each span's carriage returns too, for a label after one. A plain
// loop of memchr, one call a line, is simpler but slower: on bench/run's
// 256 MiB sheet it takes about 1.5 times as long as `wc -l`, where this
// takes 1.0, and a sheet of empty lines four times as long as this.
constexpr std::size_t span_size = 64;

// Character i of a span, when it is the one sought, sets bit i / 8 of
// byte i % 8.
constexpr std::array<unsigned char, span_size> eighth_bits = [] {
  std::array<unsigned char, span_size> bits{};
  for (std::size_t i = 0; i < span_size; ++i) {
    bits[i] = static_cast<unsigned char>(1u << (i / 8));
  }
  return bits;
}();

// Bit 8j + k set where character 8k + j of the span is `sought`.
std::uint64_t gathered(const char* span, char sought) {
  std::array<unsigned char, span_size> marks;
  for (std::size_t i = 0; i < span_size; ++i) {
    const auto all_or_none = static_cast<unsigned char>(-static_cast<int>(span[i] == sought));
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

// The skip of reads_to_skip: a read stops it when it begins with `first`.
struct first_character {
  char first;

  bool operator()(std::string_view text, std::size_t read) const { return text[read] == first; }
  static void look_inside(read_walk& /*walk*/, std::size_t /*span*/, const char* /*characters*/) {}
};

// The end of the run of spaces from `at` on that whole words of eight
// spaces make, as a sheet's indentation may.
inline std::size_t past_eight_spaces(std::string_view read, std::size_t at) {
  constexpr std::uint64_t eight_spaces = 0x2020202020202020u;
  for (std::uint64_t eight = 0; read.size() - at >= 8; at += 8) {
    std::memcpy(&eight, read.data() + at, 8);
    if (eight != eight_spaces) {
      break;
    }
  }
  return at;
}

// Where the leading characters from `at` on end.
inline std::size_t past_leading(const read_filter& filter, std::string_view read, std::size_t at) {
  while (at < read.size() && read[at] != '\n' && filter.is(read[at], read_filter::leading)) {
    const std::size_t spaces = read[at] == ' ' ? past_eight_spaces(read, at) : at;
    at = spaces > at ? spaces : at + 1;
  }
  return at;
}

// Whether `read` begins loosely with `loose`, from `start`, its first
// character past leading ones.
inline bool begins_with(const read_filter& filter, std::string_view read, std::size_t start,
                        const read_filter::loose_label& loose) {
  std::size_t at = start;
  for (std::size_t matched = 0; matched < loose.size; ++matched, ++at) {
    const char lower = loose.characters[matched][0];
    const char upper = loose.characters[matched][1];
    // No character of a label is leading: one that is not next may be
    // after leading ones.
    if (at < read.size() && read[at] != lower && read[at] != upper) {
      at = past_leading(filter, read, at);
    }
    if (at == read.size() || (read[at] != lower && read[at] != upper)) {
      return false;
    }
  }
  return true;
}

inline bool loose_start(const read_filter& filter, std::string_view read) {
  if (filter.every_read) {
    return true;
  }
  // Whatever the label, the leading characters at the start are the same.
  const std::size_t start = past_leading(filter, read, 0);
  if (start == read.size() || !filter.is(read[start], read_filter::beginning)) {
    return false;
  }
  for (std::size_t label = 0; label < filter.label_count; ++label) {
    if (begins_with(filter, read, start, filter.labels[label])) {
      return true;
    }
  }
  return false;
}

// The skip of unshown_reads_to_skip: a read stops it also when `shown`
// shows it.
struct first_or_shown {
  char first;
  const read_filter& shown;
  std::size_t read_length;

  bool operator()(std::string_view text, std::size_t read) const {
    const char c = text[read];
    return c == first || (shown.is(c, read_filter::leading | read_filter::beginning) &&
                          loose_start(shown, text.substr(read, read_length)));
  }

  // The first carriage return that an after_return character follows:
  // once one is known, the skip stops at its read, and looks no further.
  void look_inside(read_walk& walk, std::size_t span, const char* characters) const {
    if (walk.stop_inside != std::string_view::npos) {
      return;
    }
    for (std::uint64_t returns = in_order(gathered(characters, '\r')); returns != 0;
         returns &= returns - 1) {
      const std::size_t at = span + static_cast<std::size_t>(std::countr_zero(returns));
      if (at + 1 < walk.text.size() && shown.is(walk.text[at + 1], read_filter::after_return)) {
        walk.stop_inside = at;
        return;
      }
    }
  }
};

template <class Stops>
read_walk skip(std::string_view text, std::size_t read_length, const Stops& stops) {
  read_walk walk{.text = text, .read_length = read_length};
  if (stops_at_the_start(walk, stops)) {
    return walk;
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
  std::uint64_t next = gathered(characters_at(0), '\n');
  for (std::size_t span = 0; span < text.size(); span += span_size) {
    const std::uint64_t feeds_gathered = next;
    stops.look_inside(walk, span, characters_at(span));
    next = gathered(characters_at(span + span_size), '\n');
    if (feeds_gathered == 0) {
      continue;
    }
    // A span of a log of long lines holds a single line feed, whose bit
    // tells its character without the transpose.
    if ((feeds_gathered & (feeds_gathered - 1)) == 0) {
      const auto bit = static_cast<std::size_t>(std::countr_zero(feeds_gathered));
      if (!passes_line_feed(walk, span + 8 * (bit % 8) + bit / 8, stops)) {
        return walk;
      }
      continue;
    }
    for (std::uint64_t feeds = in_order(feeds_gathered); feeds != 0; feeds &= feeds - 1) {
      if (!passes_line_feed(walk, span + static_cast<std::size_t>(std::countr_zero(feeds)),
                            stops)) {
        return walk;
      }
    }
  }
  past_the_last_line_feed(walk, stops);
  return walk;
}

}  // namespace

bool begins_loosely(const read_filter& filter, std::string_view read) {
  return loose_start(filter, read);
}

std::size_t reads_to_skip(std::string_view text, char first, std::size_t read_length) {
  return skip(text, read_length, first_character{first}).read;
}

reads_passed unshown_reads_to_skip(std::string_view text, char first, const read_filter& shown,
                                   std::size_t read_length) {
  const read_walk walk =
      skip(text, read_length,
           first_or_shown{.first = first, .shown = shown, .read_length = read_length});
  return {
      .size = walk.read, .line_feeds = walk.line_feeds, .after_last_feed = walk.after_last_feed};
}
