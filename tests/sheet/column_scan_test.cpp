/*
 * Checks scan_column, which reads numbers from a line, from a given column on, as a scanf-like
 * pattern directs. One table covers %d into 16-bit slots and the other %f into floats; each entry
 * gives the expected count and the values read. Both tests fill the slots with a value no case
 * expects, copy the expected values over a second array filled alike, and compare whole arrays, so
 * slots that must stay untouched are checked as well.
 */
#include "sheet/column_scan.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using namespace std::literals;

// "\000" below is a NUL; the digit after it is a character of its own.
struct integer_case {
  std::string_view name;
  std::string_view line;
  std::size_t column;
  std::string_view pattern;
  // Number of values read before the scan stopped, or scan_end_of_text when the text ran out
  // before the first value began.
  int result;
  std::vector<std::int16_t> values;
};

// White space is skipped before a number but not before a literal: "1, 2" gives two values and "1
// ,2" just one. A width counts the sign and the digits but not the white space before them, so
// %02d takes 12 from "123" and leaves 3 for the next %d. A lone "-" is a mismatch, 0, and not the
// end of the text.
const integer_case integer_cases[] = {
    {"reads from its column", "ab 12", 3, "%d", 1, {12}},
    {"text before the number is a mismatch", "ab 12", 0, "%d", 0, {}},
    {"skips C white space, CR and LF included", " \t\n\v\f\r-7", 0, "%d", 1, {-7}},
    {"plus sign", "+7", 0, "%d", 1, {7}},
    {"16-bit limits", "32767,-32768", 0, "%d,%d", 2, {32767, -32768}},
    {"leading zeros", "000000000012", 0, "%d", 1, {12}},
    {"above 16 bits is not read", "1,32768", 0, "%d,%d", 1, {1}},
    {"below 16 bits is not read", "-32769", 0, "%d", 0, {}},
    {"column at the end of the text", "12", 2, "%d", scan_end_of_text, {}},
    {"column past the end of the text", "12", 9, "%d", scan_end_of_text, {}},
    {"only white space up to the end", "12 \r\n", 2, "%d", scan_end_of_text, {}},
    {"letter", "x1", 0, "%d", 0, {}},
    {"sign without a digit", "- 5", 0, "%d", 0, {}},
    {"sign at the end of the text", "-", 0, "%d", 0, {}},
    {"plus then minus is no sign", "+-20", 0, "%d", 0, {}},
    {"NUL is neither white space nor the end", "\0005"sv, 0, "%d", 0, {}},
    {"NUL after white space", "  \0"sv, 0, "%d", 0, {}},
    {"NUL ends a number", "5\0006"sv, 0, "%d%d", 1, {5}},
    {"width counts the sign", "-5", 0, "%02d", 1, {-5}},
    {"width starts after the white space", "   12", 0, "%02d", 1, {12}},
    {"width leaves the rest of the digits", "123", 0, "%02d%d", 2, {12, 3}},
    {"width taken by the sign alone", "-5", 0, "%01d", 0, {}},
    {"literals match at once", "12F/ 9R", 0, "%02dF/%02dR", 2, {12, 9}},
    {"no white space before a literal", "12 F/9R", 0, "%02dF/%02dR", 1, {12}},
    {"end of text after a value gives the count", "12F", 0, "%02dF/%02dR", 1, {12}},
    {"white space after a literal", "1, 2", 0, "%d,%d", 2, {1, 2}},
    {"white space before a literal", "1 ,2", 0, "%d,%d", 1, {1}},
    {"six values", "14,17,21,25,28,31\r\n", 0, "%d,%d,%d,%d,%d,%d", 6, {14, 17, 21, 25, 28, 31}},
};

TEST(ColumnScan, Integers) {
  constexpr std::int16_t unset = 0x5A5A;
  for (const auto& test : integer_cases) {
    SCOPED_TRACE(test.name);
    std::array<std::int16_t, 6> values;
    values.fill(unset);
    std::array<std::int16_t, 6> expected = values;
    // For "1,32768" this gives 1 followed by five unset slots, since the second number does not
    // fit 16 bits.
    std::copy(test.values.begin(), test.values.end(), expected.begin());

    std::array<scanned_place, 6> places{};
    EXPECT_EQ(scan_column(test.line, test.column, test.pattern, values, places).count, test.result);
    // A value that was not read leaves its slot alone.
    EXPECT_EQ(values, expected);
  }
}

// Has no column, as the real scans all start at 0.
struct real_case {
  std::string_view name;
  std::string_view line;
  std::string_view pattern;
  int result;
  std::vector<float> values;
};

// Overflow and underflow part ways: 1e39 is not read, count 0, while 1e-50 is read as zero with
// its sign kept. An exponent marker without digits is not part of the number, so "2.5e,1" matches
// a literal e after 2.5. Exponent and digits are judged together: 0.00001e40 is 1e35 and fits,
// though its exponent alone is beyond a float.
const real_case real_cases[] = {
    {"fraction", "56.5", "%f", 1, {56.5f}},
    {"white space, then a sign", " \r\n-2.25", "%f", 1, {-2.25f}},
    {"only white space", " \t\r\n", "%f", scan_end_of_text, {}},
    {"plus sign, point and digits", "+.5", "%f", 1, {0.5f}},
    {"digits and a point", "5.", "%f", 1, {5.0f}},
    {"point, then an exponent", "1.e5", "%f", 1, {100000.0f}},
    {"signed exponent", "25E-1", "%f", 1, {2.5f}},
    {"exponent marker without digits stays in the text", "2.5e,1", "%fe,%f", 2, {2.5f, 1.0f}},
    {"exponent sign without digits", "2.5e-", "%f", 1, {2.5f}},
    {"exponent marker at the end of the text", "2.5e", "%f", 1, {2.5f}},
    {"point alone", ".", "%f", 0, {}},
    {"sign alone", "-", "%f", 0, {}},
    {"plus then minus", "+-2.5", "%f", 0, {}},
    {"point and exponent without digits", ".e5", "%f", 0, {}},
    {"INF", "inf", "%f", 0, {}},
    {"signed INF", "-INF", "%f", 0, {}},
    {"NAN", "NaN", "%f", 0, {}},
    {"hexadecimal stops after its 0", "0x1p3", "%fx%f", 2, {0.0f, 1.0f}},
    {"NUL is not white space", "\0001"sv, "%f", 0, {}},
    {"nearest float, rounding up onto a step", "50.12499999", "%f", 1, {50.125f}},
    {"nearest float, tie to even", "16777217", "%f", 1, {16777216.0f}},
    // Rounding to double first would land on the tie and then on 1.
    {"rounded once, not through double", "1.0000000596046447753906251", "%f", 1, {0x1.000002p0f}},
    {"largest float", "3.4028235e38", "%f", 1, {FLT_MAX}},
    {"overflow is not read", "3.40282357e38", "%f", 0, {}},
    {"negative overflow is not read", "-1e39", "%f", 0, {}},
    {"overflow with a plus exponent is not read", "1e+39", "%f", 0, {}},
    {"capital exponent marker after a zero", "-0E9", "%f", 1, {-0.0f}},
    {"overflow by its digits", "1000000000000000000000000000000000000000", "%f", 0, {}},
    {"overflow by a saturated exponent", "1e99999999999", "%f", 0, {}},
    {"a large exponent on a small number", "0.00001e40", "%f", 1, {1e35f}},
    {"smallest subnormal", "1e-45", "%f", 1, {0x1p-149f}},
    {"a small exponent on a large number", "100000000000e-50", "%f", 1, {1e-39f}},
    {"underflow reads zero", "1e-50", "%f", 1, {0.0f}},
    {"underflow keeps the sign", "-1e-50", "%f", 1, {-0.0f}},
    {"underflow by its digits",
     "0.00000000000000000000000000000000000000000000000001",
     "%f",
     1,
     {0.0f}},
    {"underflow by a saturated exponent", "-1e-99999999999", "%f", 1, {-0.0f}},
    {"zero with a huge exponent", "0e99999", "%f", 1, {0.0f}},
};

TEST(ColumnScan, Reals) {
  // Like the integer mark, 7.75 is in no entry, so a slot that was written cannot pass for one
  // left alone.
  constexpr float unset = 7.75f;
  for (const auto& test : real_cases) {
    SCOPED_TRACE(test.name);
    std::array<float, 2> values;
    values.fill(unset);
    std::array<float, 2> expected = values;
    std::copy(test.values.begin(), test.values.end(), expected.begin());

    std::array<scanned_place, 2> places{};
    EXPECT_EQ(scan_column(test.line, 0, test.pattern, values, places).count, test.result);
    // Bit patterns, so that the sign of a zero counts.
    using bits = std::array<std::uint32_t, 2>;
    // 0.0f == -0.0f holds for floats, so comparing the arrays directly would let "-1e-50" pass
    // with a plus zero.
    EXPECT_EQ(std::bit_cast<bits>(values), std::bit_cast<bits>(expected));
  }
}

}  // namespace
