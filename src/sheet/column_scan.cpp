#include "sheet/column_scan.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <system_error>

#include "sheet/nearest_float.hpp"

namespace {

constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool is_sign(char c) {
  return c == '+' || c == '-';
}

std::size_t count_digits(std::string_view text, std::size_t from) {
  std::size_t at = from;
  while (at < text.size() && is_digit(text[at])) {
    ++at;
  }
  return at - from;
}

// What reading one number took: the characters used, or none, and then
// whether the text was a number too large to hold.
struct number_read {
  std::size_t used = 0;
  bool out_of_range = false;
};

// Reads an optional sign and digits from the start of `field`. A number
// beyond 16 bits is not read at all rather than wrapped into one nobody wrote.
number_read read_number(std::string_view field, std::int16_t& value) {
  // from_chars takes a minus sign but not a plus, and finds the digits' end
  // itself: the field is not walked twice.
  const std::size_t plus = field.front() == '+' ? 1 : 0;
  if (plus == 1 && field.size() > 1 && field[1] == '-') {
    return {};
  }
  std::int16_t parsed{};
  const auto [end, error] =
      std::from_chars(field.data() + plus, field.data() + field.size(), parsed);
  if (error != std::errc{}) {
    return {.used = 0, .out_of_range = error == std::errc::result_out_of_range};
  }
  value = parsed;
  return {.used = static_cast<std::size_t>(end - field.data())};
}

// Length of the longest prefix of `text` that is a decimal real:
// [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits].
// An exponent marker without digits after it stays in the text.
std::size_t real_length(std::string_view text) {
  std::size_t at = is_sign(text.front()) ? 1 : 0;
  std::size_t mantissa_digits = count_digits(text, at);
  at += mantissa_digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    const std::size_t fraction_digits = count_digits(text, at);
    at += fraction_digits;
    mantissa_digits += fraction_digits;
  }
  if (mantissa_digits == 0) {
    return 0;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && is_sign(text[exponent])) {
      ++exponent;
    }
    if (const std::size_t digits = count_digits(text, exponent); digits > 0) {
      at = exponent + digits;
    }
  }
  return at;
}

// The power of ten of the leading nonzero digit of `number`, a text that
// real_length accepted and that is not zero. The exponent saturates, which
// keeps the sum in range without changing its sign.
int decimal_magnitude(std::string_view number) {
  constexpr int exponent_cap = 1'000'000;
  std::size_t at = is_sign(number.front()) ? 1 : 0;
  // The power of ten of the mantissa digit at `at`.
  int power = static_cast<int>(count_digits(number, at)) - 1;
  for (; at < number.size() && (number[at] == '0' || number[at] == '.'); ++at) {
    if (number[at] == '0') {
      --power;
    }
  }
  const std::size_t marker = number.find_first_of("eE", at);
  if (marker == std::string_view::npos) {
    return power;
  }
  std::size_t digit = marker + 1;
  const bool negative = number[digit] == '-';
  if (is_sign(number[digit])) {
    ++digit;
  }
  int exponent = 0;
  for (; digit < number.size() && exponent < exponent_cap; ++digit) {
    exponent = exponent * 10 + (number[digit] - '0');
  }
  return negative ? power - exponent : power + exponent;
}

// Reads a decimal real from the start of `field`, as the single-precision
// value nearest its text.
number_read read_number(std::string_view field, float& value) {
  const std::size_t length = real_length(field);
  if (length == 0) {
    return {};
  }
  const std::string_view number = field.substr(0, length);
  // The reading takes a minus sign but not a plus.
  const std::string_view text = number.front() == '+' ? number.substr(1) : number;
  float parsed{};
  const std::errc result = nearest_float(text, parsed);
  if (result == std::errc::result_out_of_range) {
    // Both ends of the range report the same error. A number too large for
    // single precision is not read; one too small rounds to a zero of its sign.
    if (decimal_magnitude(number) >= 0) {
      return {.used = 0, .out_of_range = true};
    }
    parsed = number.front() == '-' ? -0.0f : 0.0f;
  } else if (result != std::errc{}) {
    return {};
  }
  value = parsed;
  return {.used = length};
}

// Only the assertions use it, which a release build leaves out.
template <class Value>
[[maybe_unused]] constexpr char conversion_letter = 'd';
template <>
[[maybe_unused]] constexpr char conversion_letter<float> = 'f';

// Formatted input in the manner of C's scanf family, for the few directives
// the sheet needs: "%d" or "%f" with an optional width, and literals.
template <class Value>
scan_result scan(std::string_view line, std::size_t column, std::string_view pattern,
                 std::span<Value> values, std::span<scanned_place> places) {
  scan_result result;
  std::size_t at_column = std::min(column, line.size());
  // Running out of text before the first value is end of text, not a mismatch.
  const auto stopped = [&result, &at_column](scan_stop why) {
    if (why == scan_stop::end_of_text && result.count == 0) {
      result.count = scan_end_of_text;
    }
    result.stop = why;
    result.stop_column = at_column;
    return result;
  };
  const auto text = [&line, &at_column] { return line.substr(at_column); };

  for (std::size_t at = 0; at < pattern.size();) {
    if (pattern[at] != '%') {
      if (at_column == line.size()) {
        return stopped(scan_stop::end_of_text);
      }
      if (line[at_column] != pattern[at]) {
        result.expected = pattern.substr(at, pattern.find('%', at) - at);
        return stopped(scan_stop::literal);
      }
      ++at_column;
      ++at;
      if (result.count > 0) {
        places[static_cast<std::size_t>(result.count) - 1].taken_end = at_column;
      }
      continue;
    }
    ++at;
    std::size_t width = 0;  // 0: no limit
    for (; at < pattern.size() && is_digit(pattern[at]); ++at) {
      width = width * 10 + static_cast<std::size_t>(pattern[at] - '0');
    }
    assert(at < pattern.size() && pattern[at] == conversion_letter<Value>);
    assert(static_cast<std::size_t>(result.count) < values.size());
    ++at;

    while (at_column < line.size() && is_scan_space(line[at_column])) {
      ++at_column;
    }
    if (at_column == line.size()) {
      return stopped(scan_stop::end_of_text);
    }
    // The width limits the number itself, not the white space before it.
    const std::size_t index = static_cast<std::size_t>(result.count);
    const number_read read =
        read_number(width == 0 ? text() : text().substr(0, width), values[index]);
    if (read.used == 0) {
      return stopped(read.out_of_range ? scan_stop::out_of_range : scan_stop::not_a_number);
    }
    places[index] = {at_column, at_column + read.used, at_column + read.used};
    at_column += read.used;
    ++result.count;
  }
  result.stop_column = at_column;
  return result;
}

}  // namespace

scan_result scan_column(std::string_view line, std::size_t column, std::string_view pattern,
                        std::span<std::int16_t> values, std::span<scanned_place> places) {
  return scan(line, column, pattern, values, places);
}

scan_result scan_column(std::string_view line, std::size_t column, std::string_view pattern,
                        std::span<float> values, std::span<scanned_place> places) {
  return scan(line, column, pattern, values, places);
}
