#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "sheet/findings.hpp"
#include "sheet/items.hpp"
#include "sheet/line_labels.hpp"

// The one place a finding becomes words: its kind's text (check_texts.hpp)
// with its details, each piece of sheet text quoted and its invisible
// characters named. The helpers below make the words that details hold.

std::string finding_words(const finding& found);
// The same, put at the end of `out`.
void append_finding_words(std::string& out, const finding& found);

severity severity_of(finding_kind kind);
std::string_view severity_word(severity level);

// Sheet text in a finding: quoted, invisible characters named, and the
// bytes of a character its ends cut.
std::string quoted_text(std::string_view text, cut_ends cut = {});
// The same, put at the end of `out`.
void append_quoted_text(std::string& out, std::string_view text, cut_ends cut = {});

// Words as a list is written: "case", "San Marino and Italy", "a, b and c".
std::string listed_in_words(std::span<const std::string_view> words);

// A value of an item, in words: "gear 3", "the left value", "the brake".
std::string value_words(const item_description& item, std::size_t index);

// A value of another item on the same line: "the front anti-roll", "the
// front packers right value".
std::string other_value_words(const item_description& item, std::size_t index);

// A count in words where it is small: "seven"; else in digits.
std::string count_in_words(std::size_t count);

// How a line nearly holds `label`: "differs from "Wings:" only in case".
std::string near_label_words(near_way way, unsigned differences, std::string_view label);

// A finding as compilers report one, with its line quoted and its span
// underlined, ending in a line feed:
//   lap.txt:18:58: warning: the brake reads 58: the ",5" after the number is not read
//      18 | Wings: 30F/28R  Gears:  11, 14, 17, 20, 23, 26 Brake:    58,5
//         |                                                          ^~~~
// Its place counts columns from 1, as editors do; the quoted line names its
// invisible characters, and the underline follows them. A finding about the
// run's files, on no line, is "lap.txt: note: " and its words alone.
void append_diagnostic(std::string& out, std::string_view sheet, const finding& found);
