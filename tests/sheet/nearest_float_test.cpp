// Built only where both readings of a decimal real exist: the standard
// library's from_chars and the fast_float fallback that builds without it use.
// Each text must give the same float, bit for bit, and the same status.
#include "sheet/nearest_float.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct reading {
  std::errc status;
  std::uint32_t bits;
};

constexpr float untouched = -7.75f;

reading read_with(std::errc (*reader)(std::string_view, float&), std::string_view text) {
  float value = untouched;
  const std::errc status = reader(text, value);
  return {status, std::bit_cast<std::uint32_t>(value)};
}

void expect_agreement(std::string_view text) {
  SCOPED_TRACE(text);
  const reading library = read_with(nearest_float_readings::standard_library, text);
  const reading fallback = read_with(nearest_float_readings::fast_float, text);
  EXPECT_EQ(library.status, fallback.status);
  EXPECT_EQ(library.bits, fallback.bits);
}

// The exact decimal expansion of `value`, which glibc's printf gives in full
// at a large enough precision (a double has at most 767 significant digits).
std::string exact_decimal(double value) {
  char text[1200];
  std::snprintf(text, sizeof text, "%.800e", value);
  return text;
}

constexpr auto out_of_range = std::errc::result_out_of_range;
const std::uint32_t untouched_bits = std::bit_cast<std::uint32_t>(untouched);

struct known_case {
  std::string_view name;
  std::string_view text;
  std::errc status;
  std::uint32_t bits;
};

// Texts whose float is known, so that two readings wrong the same way fail too.
const known_case known_cases[] = {
    {"tie between 2^24 and 2^24+2 goes to even", "16777217", std::errc{}, 0x4b800000},
    {"tie between 2^24+2 and 2^24+4 goes to even", "16777219", std::errc{}, 0x4b800002},
    {"tie above 1 goes to even", "1.000000059604644775390625", std::errc{}, 0x3f800000},
    {"a digit past the tie rounds up",
     "1.00000005960464477539062500000000000000000000000000000000000000000001", std::errc{},
     0x3f800001},
    {"a digit short of the tie rounds down",
     "1.00000005960464477539062499999999999999999999999999999999999999999999", std::errc{},
     0x3f800000},
    {"long run of zeros before the digits",
     "0.000000000000000000000000000000000000000000000000000000000000000000000000000001e80",
     std::errc{}, 0x42c80000},
    {"largest float", "3.4028234663852886e38", std::errc{}, 0x7f7fffff},
    {"just below the tie above the largest float", "3.4028235677973365e38", std::errc{},
     0x7f7fffff},
    {"tie above the largest float overflows", "3.40282356779733661637539395458142568448e38",
     out_of_range, untouched_bits},
    {"overflow", "1e39", out_of_range, untouched_bits},
    {"overflow with a plus exponent", "1e+39", out_of_range, untouched_bits},
    {"negative overflow", "-1e39", out_of_range, untouched_bits},
    {"overflow by a long exponent", "1e99999999999999999999", out_of_range, untouched_bits},
    {"smallest normal", "1.17549435082228750797e-38", std::errc{}, 0x00800000},
    {"largest subnormal", "1.1754942106924411e-38", std::errc{}, 0x007fffff},
    {"smallest subnormal", "1.4e-45", std::errc{}, 0x00000001},
    {"negative subnormal", "-1e-40", std::errc{}, 0x800116c2},
    {"tie below the smallest subnormal underflows",
     "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319094"
     "181060791015625e-46",
     out_of_range, untouched_bits},
    {"a digit past that tie rounds to the smallest subnormal",
     "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319094"
     "1810607910156250001e-46",
     std::errc{}, 0x00000001},
    {"underflow", "1e-50", out_of_range, untouched_bits},
    {"negative underflow", "-1e-50", out_of_range, untouched_bits},
    {"underflow by a long exponent", "1e-99999999999999999999", out_of_range, untouched_bits},
    {"zero is not an underflow", "0.000e-99999", std::errc{}, 0x00000000},
    {"negative zero", "-0", std::errc{}, 0x80000000},
    {"point then digits", ".5", std::errc{}, 0x3f000000},
    {"digits then point", "5.", std::errc{}, 0x40a00000},
    {"capital exponent marker", "25E-1", std::errc{}, 0x40200000},
    {"capital exponent marker after a zero", "-0E9", std::errc{}, 0x80000000},
    {"text left over", "1.5x", std::errc::invalid_argument, untouched_bits},
    {"text left over after an overflow", "2E44.1", std::errc::invalid_argument, untouched_bits},
    {"text left over after an underflow", "1e-50-", std::errc::invalid_argument, untouched_bits},
    {"no number", "e5", std::errc::invalid_argument, untouched_bits},
};

TEST(NearestFloat, BothReadingsGiveTheKnownFloat) {
  for (const auto& test : known_cases) {
    SCOPED_TRACE(test.name);
    for (const auto reader :
         {nearest_float_readings::standard_library, nearest_float_readings::fast_float}) {
      const reading got = read_with(reader, test.text);
      EXPECT_EQ(got.status, test.status);
      EXPECT_EQ(got.bits, test.bits);
    }
  }
}

TEST(NearestFloat, ReadingsAgreeOnTiesAndTheirNeighbours) {
  // The exact midpoints between neighbouring floats, where the rounding is
  // decided by the last digit, across every binade and through the subnormals.
  std::mt19937 random(20261222);
  std::uniform_int_distribution<std::uint32_t> finite_bits(0, 0x7f7ffffe);
  std::vector<float> lows = {0.0f, 0x1p-149f, 0x1p-127f, 0x1.fffffcp-127f, 1.0f, 0x1.fffffcp127f};
  for (int draw = 0; draw < 2000; ++draw) {
    lows.push_back(std::bit_cast<float>(finite_bits(random)));
  }
  for (const float low : lows) {
    const float high = std::nextafter(low, INFINITY);
    // Exact in double: a float midpoint needs 25 significant bits.
    const double midpoint = (static_cast<double>(low) + high) / 2;
    const std::string tie = exact_decimal(midpoint);
    expect_agreement(tie);
    expect_agreement("-" + tie);
    // One unit in the 800th digit either side of the tie.
    const std::size_t marker = tie.find('e');
    std::string above = tie;
    above.insert(marker, "1");
    expect_agreement(above);
    std::string below = exact_decimal(std::nextafter(midpoint, 0.0));
    expect_agreement(below);
  }
}

TEST(NearestFloat, ReadingsAgreeOnLongAndShortTexts) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(-70, 60);
  for (int draw = 0; draw < 2000; ++draw) {
    // Up to 120 digits, the point anywhere among them, then an exponent that
    // reaches past both ends of the range.
    std::string text;
    const int digits = 1 + draw % 120;
    const int point = draw % (digits + 1);
    for (int at = 0; at < digits; ++at) {
      if (at == point) {
        text += '.';
      }
      text += static_cast<char>('0' + digit(random));
    }
    text += 'e' + std::to_string(exponent(random));
    expect_agreement(text);
  }
}

}  // namespace
