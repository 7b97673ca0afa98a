// A libFuzzer target that holds the two readings of a decimal real to each
// other: the standard library's from_chars, which most builds use, and the
// fast_float fallback of the builds whose library lacks it (the web build
// among them). A sheet must mean the same in both.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "sheet/nearest_float.hpp"
#include "support/require.hpp"

namespace {

// The characters a real is written with; the input's bytes are mapped onto
// them, so that almost every input is a number or close to one.
constexpr std::string_view alphabet = "0123456789012345.eE-+";

struct reading {
  std::errc status;
  std::uint32_t bits;
};

reading read_with(std::errc (*reader)(std::string_view, float&), std::string_view text) {
  float value = -7.75f;  // shows whether a failed reading stored anything
  const std::errc status = reader(text, value);
  return {status, std::bit_cast<std::uint32_t>(value)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(size, '0');
  for (std::size_t at = 0; at < size; ++at) {
    text[at] = alphabet[data[at] % alphabet.size()];
  }
  const reading library = read_with(nearest_float_readings::standard_library, text);
  const reading fallback = read_with(nearest_float_readings::fast_float, text);
  if (library.status != fallback.status || library.bits != fallback.bits) {
    std::array<char, 32> bits{};
    std::snprintf(bits.data(), bits.size(), "bits %08x, %08x", static_cast<unsigned>(library.bits),
                  static_cast<unsigned>(fallback.bits));
    broken("both readings agree",
           "\"" + text + "\": status " + std::to_string(static_cast<int>(library.status)) + ", " +
               std::to_string(static_cast<int>(fallback.status)) + "; " + bits.data());
  }
  return 0;
}
