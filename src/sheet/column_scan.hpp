#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// What a scan yields when the text ends before its first value.
inline constexpr int scan_end_of_text = -1;

// Where a scan found one value on the line, as columns (offsets into the
// line): its number, and the pattern's characters after it that matched, up
// to the next value's directive.
struct scanned_place {
  std::size_t number = 0;      // the number's first character, after the white space
  std::size_t number_end = 0;  // just after its last
  std::size_t taken_end = 0;   // just after the characters of the pattern that followed it
};

// Why a scan ended before its pattern did.
enum class scan_stop : std::uint8_t {
  none,          // the whole pattern matched
  end_of_text,   // the text ended, or held only white space, where a value or character was due
  not_a_number,  // a value was due and the text there is not a number
  out_of_range,  // a number too large for what holds it (16 bits, single precision)
  literal,       // a character of the pattern was due and the text held another
};

struct scan_result {
  int count = 0;  // the values stored, or scan_end_of_text
  scan_stop stop = scan_stop::none;
  std::size_t stop_column = 0;  // where the text did not fit the pattern
  std::string_view expected;    // for a literal: the pattern's characters due there
};

// Scans the text of `line` from `column` on with `pattern`, storing the values
// it reads in order, and each one's place in `places` (as many as `values`).
// The pattern holds "%d" (a 16-bit signed integer), "%<width>d" (at most width
// characters after the white space, a sign included), "%f" (a
// single-precision real) and literal characters, which must match the text
// exactly. The count is of the values stored before the first mismatch, or
// scan_end_of_text when the text ends before the first value.
scan_result scan_column(std::string_view line, std::size_t column, std::string_view pattern,
                        std::span<std::int16_t> values, std::span<scanned_place> places);
scan_result scan_column(std::string_view line, std::size_t column, std::string_view pattern,
                        std::span<float> values, std::span<scanned_place> places);

// The most characters directive `directive` of `pattern` (from 0) lets its
// number take: 2 for "%02d"; 0 for no limit, or for no such directive.
constexpr std::size_t directive_width(std::string_view pattern, std::size_t directive) {
  for (std::size_t at = pattern.find('%'); at != std::string_view::npos;
       at = pattern.find('%', at + 1)) {
    if (directive-- == 0) {
      std::size_t width = 0;
      for (++at; at < pattern.size() && pattern[at] >= '0' && pattern[at] <= '9'; ++at) {
        width = width * 10 + static_cast<std::size_t>(pattern[at] - '0');
      }
      return width;
    }
  }
  return 0;
}
static_assert(directive_width("%02dF/%02dR", 1) == 2 && directive_width("%d,%d", 1) == 0 &&
              directive_width("%d", 1) == 0);

// White space as the C locale defines it, which is what a scan skips.
constexpr bool is_scan_space(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
