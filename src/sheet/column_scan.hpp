#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// What a scan yields when the text ends before its first value.
inline constexpr int scan_end_of_text = -1;

// Scans the text of `line` from `column` on with `pattern`, storing the values
// it reads in order. The pattern holds "%d" (a 16-bit signed integer),
// "%<width>d" (at most width characters after the white space, a sign
// included), "%f" (a single-precision real) and literal characters, which must
// match the text exactly. Returns the count of values stored before the first
// mismatch, or scan_end_of_text when the text ends before the first value.
int scan_column(std::string_view line, std::size_t column, std::string_view pattern,
                std::span<std::int16_t> values);
int scan_column(std::string_view line, std::size_t column, std::string_view pattern,
                std::span<float> values);

// The text that "%f" reads at `column` of `line`: after the white space, the
// longest start that is a decimal real; empty when there is none there.
std::string_view real_text_at(std::string_view line, std::size_t column);
