#pragma once

// The one reading of a decimal real as a single-precision value. The standard
// library's floating from_chars is used where it exists; where it does not
// (older libc++, the WebAssembly build's library) the build selects the
// header-only fast_float parser, which implements the same correctly rounded
// algorithm. CMake decides which (VARDLE_FLOAT_FROM_CHARS for the library's,
// VARDLE_FAST_FLOAT where that parser's header was found), so a sheet reads
// the same on every host.

#include <string_view>
#include <system_error>

#if VARDLE_FLOAT_FROM_CHARS
#include <charconv>
#endif
#if VARDLE_FAST_FLOAT
#include <cmath>

#include <fast_float/fast_float.h>
#endif

namespace nearest_float_readings {

#if VARDLE_FLOAT_FROM_CHARS
inline std::errc standard_library(std::string_view text, float& value) {
  const char* const end = text.data() + text.size();
  float parsed{};
  const auto result = std::from_chars(text.data(), end, parsed);
  // Text left over makes the whole no number, even after one out of range.
  if (result.ptr != end) {
    return std::errc::invalid_argument;
  }
  if (result.ec == std::errc{}) {
    value = parsed;
  }
  return result.ec;
}
#endif

#if VARDLE_FAST_FLOAT
// This parser rounds to infinity or to zero without a word; the range is
// reported here the way the standard library's from_chars reports it.
inline std::errc fast_float(std::string_view text, float& value) {
  const char* const end = text.data() + text.size();
  float parsed{};
  const auto result = ::fast_float::from_chars(text.data(), end, parsed);
  if (result.ec != std::errc{} || result.ptr != end) {
    return std::errc::invalid_argument;
  }
  if (std::isinf(parsed)) {
    return std::errc::result_out_of_range;
  }
  if (parsed == 0.0f) {
    const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
    if (mantissa.find_first_of("123456789") != std::string_view::npos) {
      return std::errc::result_out_of_range;
    }
  }
  value = parsed;
  return std::errc{};
}
#endif

}  // namespace nearest_float_readings

// Reads all of `text`, a decimal real with no plus sign
// ([-] (digits [. [digits]] | . digits) [(e|E) [sign] digits]), as the float
// nearest to it, ties to even. Returns errc{} with `value` stored;
// result_out_of_range, `value` untouched, when the nearest float is infinite
// or is zero for a text with a nonzero digit; invalid_argument when the text
// is not such a number in full.
inline std::errc nearest_float(std::string_view text, float& value) {
#if VARDLE_FLOAT_FROM_CHARS
  return nearest_float_readings::standard_library(text, value);
#elif VARDLE_FAST_FLOAT
  return nearest_float_readings::fast_float(text, value);
#else
#error "No reading of a decimal real: the build found neither floating from_chars nor fast_float"
#endif
}
