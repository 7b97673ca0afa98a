#include "sheet/findings.hpp"

#include <algorithm>
#include <array>

#include "sheet/visible_text.hpp"

namespace {

// The note that says what each kind of invisible character does.
struct invisible_note {
  invisible_kind kind;
  finding_kind note;
};
constexpr std::array<invisible_note, 8> invisible_notes{{
    {tab_character, finding_kind::tab_counts_one},
    {no_break_space, finding_kind::no_break_space_not_space},
    {byte_order_mark, finding_kind::byte_order_mark_not_space},
    {carriage_return, finding_kind::return_ends_no_line},
    {ctrl_z, finding_kind::ctrl_z_is_text},
    {control_character, finding_kind::control_is_text},
    {format_character, finding_kind::format_is_text},
    {other_space, finding_kind::other_space_not_space},
}};

}  // namespace

std::string_view without_line_end(std::string_view text) {
  if (text.ends_with('\n')) {
    text.remove_suffix(1);
    if (text.ends_with('\r')) {
      text.remove_suffix(1);
    }
  }
  return text;
}

kept_line kept(const step_line& line) {
  return {.text = line.text(), .number = line.number, .column = line.column, .offset = line.offset};
}

kept_line kept(const passed_label_line& line) {
  return {.text = line.text, .number = line.line_number, .column = 0, .offset = line.offset};
}

kept_line kept(const beside_line& line) {
  return {.text = line.text(),
          .number = line.line_number,
          .column = line.column,
          .offset = line.offset};
}

text_span span_in(const kept_line& line, std::size_t from, std::size_t size) {
  const std::uint64_t first = line.column + from;
  return {.line = line.number,
          .first = first,
          .last = first + (size > 0 ? size - 1 : 0),
          .offset = line.offset + from};
}

finding& add_finding(std::vector<finding>& found, finding_kind kind, const kept_line& line,
                     text_span span, const item_description* item,
                     std::optional<std::uint8_t> value) {
  finding& made = found.emplace_back();
  made.kind = kind;
  made.item = item;
  made.value = value;
  made.span = span;
  made.line = line;
  return made;
}

void note_invisible(std::vector<finding>& found, const kept_line& line, std::string_view quoted,
                    const item_description* item, std::optional<std::uint8_t> value) {
  const unsigned kinds = invisible_kinds(quoted);
  if (kinds == 0) {
    return;
  }
  const std::size_t from = static_cast<std::size_t>(quoted.data() - line.text.data());
  for (const invisible_note& each : invisible_notes) {
    if ((kinds & each.kind) == 0) {
      continue;
    }
    const std::size_t at = from + first_invisible(quoted, each.kind);
    const text_span span = span_in(line, at, character_size(line.text.substr(at)));
    const bool noted = std::any_of(found.begin(), found.end(), [&](const finding& made) {
      return made.kind == each.note && made.span == span;
    });
    if (!noted) {
      add_finding(found, each.note, line, span, item, value);
    }
  }
}
