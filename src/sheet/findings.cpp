#include "sheet/findings.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "reader/sheet_source.hpp"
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

// Where the UTF-8 character that holds byte `at` of `text` begins: `at`
// itself, unless a sequence begun up to three bytes before holds it.
std::size_t start_of_character(std::string_view text, std::size_t at) {
  for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
    if (character_size(text.substr(at - back)) > back) {
      return at - back;
    }
  }
  return at;
}

constexpr bool is_continuation_byte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The bytes of a character that the read cut at the ends of `text`, a read
// from `column` of its line. The rest of a longer line begins with the end
// of one, where it begins with the bytes that continue a UTF-8 sequence, up
// to three; a read that stopped at its limit ends with the start of one,
// where it ends with a sequence's lead and fewer of the bytes that continue
// it than it needs.
cut_ends cut_by_the_read(std::string_view text, std::uint64_t column) {
  cut_ends cut;
  if (column > 0) {
    const auto continued = static_cast<std::size_t>(
        std::find_if_not(text.begin(), text.end(), is_continuation_byte) - text.begin());
    cut.before = static_cast<std::uint8_t>(continued <= 3 ? continued : 0);
  }
  if (text.size() == max_line_length && text.back() != '\n') {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
      const char byte = text[text.size() - back];
      if (!is_continuation_byte(byte)) {
        const auto lead = static_cast<unsigned char>(byte);
        const std::size_t needs = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
        cut.after = static_cast<std::uint8_t>(lead <= 0xF4 && needs > back ? back : 0);
        break;
      }
    }
  }
  return cut;
}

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
  return {.text = line.text(),
          .number = line.number,
          .column = line.column,
          .offset = line.offset,
          .cut = cut_by_the_read(line.text(), line.column)};
}

kept_line kept(const passed_label_line& line) {
  return {.text = line.text,
          .number = line.line_number,
          .column = line.column,
          .offset = line.offset,
          .cut = cut_by_the_read(line.text, line.column)};
}

kept_line kept(const passed_line& line) {
  return {
      .text = line.text, .number = line.line_number, .column = 0, .offset = line.offset, .cut = {}};
}

cut_ends cut_in(const kept_line& line, std::string_view part) {
  const std::string_view text = line.text;
  const auto from = static_cast<std::size_t>(part.data() - text.data());
  const std::size_t to = from + part.size();
  const std::size_t head = line.cut.before;
  const std::size_t tail = text.size() - std::min<std::size_t>(line.cut.after, text.size() - head);
  // The part's first byte that begins a whole character, and the byte after
  // its last whole one.
  std::size_t start = from;
  if (from < head) {
    start = std::min(head, to);
  } else if (from < tail) {
    const std::size_t begun = start_of_character(text, from);
    start = begun < from ? std::min(begun + character_size(text.substr(begun)), to) : from;
  }
  std::size_t end = to;
  if (to > tail) {
    end = std::max(start, tail);
  } else if (to > start) {
    const std::size_t last = start_of_character(text, to - 1);
    if (last >= start && last + character_size(text.substr(last)) > to) {
      end = last;
    }
  }
  return {.before = static_cast<std::uint8_t>(start - from),
          .after = static_cast<std::uint8_t>(to - end)};
}

std::pair<std::size_t, std::size_t> whole_characters(const kept_line& line, std::size_t from,
                                                     std::size_t to) {
  const std::string_view text = line.text;
  const std::size_t head = line.cut.before;
  const std::size_t tail = text.size() - std::min<std::size_t>(line.cut.after, text.size() - head);
  if (from > head && from < tail) {
    from = start_of_character(text, from);
  }
  if (to > head && to < tail) {
    const std::size_t last = start_of_character(text, to - 1);
    to = std::max(to, last + character_size(text.substr(last)));
  }
  return {from, to};
}

kept_line kept(const beside_line& line) {
  return {.text = line.text(),
          .number = line.line_number,
          .column = line.column,
          .offset = line.offset,
          .cut = {}};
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
  // A character cut in two is named by its bytes, and is none of these.
  const cut_ends cut = cut_in(line, quoted);
  quoted = quoted.substr(cut.before, quoted.size() - cut.before - cut.after);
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
