#include "sheet/sheet_saving.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "sheet/check_texts.hpp"

namespace {

// Whether most of the bytes at one place of each pair are NUL, and few at
// the other: text of UTF-16 whose characters are mostly ASCII. A binary
// file has NULs at both places, a sheet of one-byte text at neither.
bool nul_in_every_other_byte(std::string_view start) {
  constexpr std::size_t fewest_pairs = 4;
  const std::size_t pairs = start.size() / 2;
  if (pairs < fewest_pairs) {
    return false;
  }
  std::array<std::size_t, 2> nuls{};
  for (std::size_t at = 0; at < pairs * 2; ++at) {
    nuls[at % 2] += start[at] == '\0' ? 1U : 0U;
  }
  const auto [fewer, more] = std::minmax(nuls[0], nuls[1]);
  return more * 4 >= pairs * 3 && fewer * 4 <= pairs;
}

}  // namespace

sheet_saving saving_of(std::string_view start) {
  if (start.starts_with("\xFF\xFE")) {
    return sheet_saving::utf16_little_endian_mark;
  }
  if (start.starts_with("\xFE\xFF")) {
    return sheet_saving::utf16_big_endian_mark;
  }
  if (nul_in_every_other_byte(start)) {
    return sheet_saving::utf16_nul_bytes;
  }
  // Two line ends at least, so that one stray carriage return in a long
  // first line is not taken for them.
  if (start.find('\n') == std::string_view::npos &&
      std::count(start.begin(), start.end(), '\r') >= 2) {
    return sheet_saving::return_line_ends;
  }
  return sheet_saving::plain;
}

void find_sheet_saving(const walk_trace& trace, std::vector<finding>& found) {
  if (trace.steps_found == walk_step_count) {
    return;
  }
  const sheet_saving saving = saving_of(trace.sheet_start);
  if (saving == sheet_saving::plain) {
    return;
  }
  // About the whole sheet: at its start, quoting no line.
  const kept_line start{.text = {}, .number = 1, .column = 0, .offset = 0, .cut = {}};
  const text_span span = span_in(start, 0, 0);
  if (saving == sheet_saving::return_line_ends) {
    add_finding(found, finding_kind::return_line_ends, start, span);
    return;
  }
  const std::string_view sign =
      saving == sheet_saving::utf16_little_endian_mark ? check_texts::little_endian_mark
      : saving == sheet_saving::utf16_big_endian_mark  ? check_texts::big_endian_mark
                                                       : check_texts::nul_in_every_other_byte;
  set_details(add_finding(found, finding_kind::saved_as_utf16, start, span), std::string(sign));
}
