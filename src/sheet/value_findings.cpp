#include "sheet/value_findings.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sheet/ascii_letters.hpp"
#include "sheet/check_texts.hpp"
#include "sheet/column_scan.hpp"
#include "sheet/finding_words.hpp"
#include "sheet/line_labels.hpp"
#include "sheet/tables.hpp"
#include "sheet/value_rules.hpp"
#include "sheet/visible_text.hpp"

namespace {

// A column of the read, as the file's line counts it.
std::string column_words(const kept_line& line, std::size_t column) {
  return std::to_string(line.column + column);
}

// A screen takes a tab to the next multiple of eight columns; the read
// counts it as one. Only a read from a line's start knows where its tabs
// stand on the screen.
constexpr std::size_t tab_stop = 8;

bool tab_before(const kept_line& line, std::size_t column) {
  return line.column == 0 && line.text.substr(0, std::min(column, line.text.size())).find('\t') !=
                                 std::string_view::npos;
}

std::size_t after_character(std::string_view line, std::size_t at, std::size_t screen) {
  return line[at] == '\t' ? (screen / tab_stop + 1) * tab_stop : screen + 1;
}

// Where a screen shows the character at `column`.
std::size_t screen_column(std::string_view line, std::size_t column) {
  std::size_t screen = 0;
  for (std::size_t at = 0; at < std::min(column, line.size()); ++at) {
    screen = after_character(line, at, screen);
  }
  return screen + (column > line.size() ? column - line.size() : 0);
}

// The column of the character a screen shows at `screen`.
std::size_t column_on_screen(std::string_view line, std::size_t screen) {
  std::size_t shown = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const std::size_t next = after_character(line, at, shown);
    if (screen < next) {
      return at;
    }
    shown = next;
  }
  return line.size() + (screen - shown);
}

// The findings about one value, and the place they share.
struct value_place {
  const walk_trace& trace;
  const kept_line& line;
  const item_description& item;
  std::uint8_t index;
  std::vector<finding>& found;

  finding& add(finding_kind kind, text_span span) const {
    return add_finding(found, kind, line, span, &item, index);
  }
  text_span span(std::size_t from, std::size_t size) const { return span_in(line, from, size); }
  void note(std::string_view quoted) const { note_invisible(found, line, quoted, &item, index); }
};

// Where a read stops at `text`, a part of the line: that the character it
// begins with, past a sign or a decimal point, only looks like one the
// scan reads, or is a curly quotation mark.
void note_look_alike(const value_place& place, std::string_view text) {
  const std::size_t from = std::min(text.find_first_not_of("+-."), text.size());
  const std::optional<look_alike_seen> seen = look_alike_at(text.substr(from));
  if (!seen) {
    return;
  }
  const check_texts::look_alike_character& row = check_texts::look_alikes[seen->row];
  const std::string_view character = text.substr(from, seen->size);
  const text_span span =
      place.span(static_cast<std::size_t>(character.data() - place.line.text.data()), seen->size);
  std::string code = hex_code(seen->point, 4);
  if (row.plain.empty()) {
    set_details(place.add(finding_kind::quotation_mark, span), std::string(character),
                std::string(row.name), std::move(code));
  } else {
    set_details(place.add(finding_kind::look_alike, span), std::string(character),
                std::string(row.name), std::move(code),
                std::string(row.plain.substr(seen->point - row.first, 1)));
  }
}

// That a tab moved what a screen shows at `shown` to the read's `column`.
void note_tab_shift(const value_place& place, std::size_t shown, std::size_t column) {
  set_details(place.add(finding_kind::tab_shift, place.span(column, 0)),
              std::to_string(place.line.column + shown), column_words(place.line, column));
}

// The number the read took of a value, as the line has it.
std::string_view number_text(std::string_view line, const value_reading& value) {
  return line.substr(value.column, value.number_size);
}

// The value read from the line after `own` whose column is the last at or
// before `place`, if any: where a number standing at `place` belongs.
struct value_owner {
  const item_description* item = nullptr;
  std::size_t index = 0;
  std::size_t column = 0;
};

value_owner owner_of(const item_description& item, std::size_t own, std::size_t place) {
  value_owner owner;
  // No other item shares the circuit's line, whose name is searched for over
  // the whole line.
  for (const item_description& other : items_on(item.step)) {
    for (std::size_t scan = 0; scan < other.scans; ++scan) {
      const std::size_t column = other.columns[scan];
      if (column > own && column <= place && column >= owner.column) {
        owner = {.item = &other, .index = other.scans == 1 ? 0 : scan, .column = column};
      }
    }
  }
  return owner;
}

// A number written wholly before the column a blank value's scan starts at,
// after every other column read from the line: where it starts and its text.
struct early_number {
  std::size_t start = 0;
  std::string_view text;
};

// Whether a value read from the line, of another item or before value
// `index` of `item`, took any of the characters from `start` to `end`.
bool taken_by_a_value(const walk_trace& trace, const item_description& item, std::size_t index,
                      std::size_t start, std::size_t end) {
  for (const item_description& other : items_on(item.step)) {
    const item_reading& reading = trace.items[item_index(other)];
    const std::size_t read =
        &other == &item ? std::min<std::size_t>(index, reading.read) : std::size_t{reading.read};
    for (std::size_t at = 0; at < read; ++at) {
      const value_reading& value = reading.values[at];
      if (start < std::size_t{value.column} + value.consumed && end > value.written_from) {
        return true;
      }
    }
  }
  return false;
}

// The number written wholly before `end_at`, the nearest, if it is nobody
// else's: no other value's column stands between its start and `end_at`,
// and no value read from the line before value `index` took it.
std::optional<early_number> nearest_number_before(std::string_view line, const walk_trace& trace,
                                                  const item_description& item, std::size_t index,
                                                  std::size_t end_at) {
  std::size_t end = std::min(end_at, line.size());
  while (end > 0 && is_scan_space(line[end - 1])) {
    --end;
  }
  std::size_t start = end;
  while (start > 0 && is_number_character(line[start - 1])) {
    --start;
  }
  const std::string_view number = line.substr(start, end - start);
  if (number.find_first_of("0123456789") == std::string_view::npos ||
      (start > 0 && !is_scan_space(line[start - 1]))) {
    return std::nullopt;
  }
  for (const item_description& other : items_on(item.step)) {
    for (std::size_t at = 0; at < other.scans; ++at) {
      if (other.columns[at] < end_at && other.columns[at] >= start) {
        return std::nullopt;
      }
    }
  }
  if (taken_by_a_value(trace, item, index, start, end)) {
    return std::nullopt;
  }
  return early_number{.start = start, .text = number};
}

// The most columns a line's values are read from: the packers line's three.
constexpr std::size_t most_line_columns = 3;
static_assert([] {
  for (const walk_step step : walk_steps) {
    std::size_t columns = 0;
    for (const item_description& item : items_on(step)) {
      columns += item.scans;
    }
    if (columns > most_line_columns) {
      return false;
    }
  }
  return true;
}());

// The columns of the line's values from `from` on, in order.
struct line_columns {
  std::array<std::size_t, most_line_columns> at{};
  std::size_t count = 0;
};

line_columns columns_from(walk_step step, std::size_t from) {
  line_columns found;
  for (const item_description& other : items_on(step)) {
    for (std::size_t scan = 0; scan < other.scans; ++scan) {
      const std::size_t column = other.columns[scan];
      if (column < from) {
        continue;
      }
      // Put in its place among those found.
      std::size_t at = found.count++;
      for (; at > 0 && found.at[at - 1] > column; --at) {
        found.at[at] = found.at[at - 1];
      }
      found.at[at] = column;
    }
  }
  return found;
}

std::optional<early_number> number_before(std::string_view line, const walk_trace& trace,
                                          const item_description& item, std::size_t index,
                                          std::size_t scan) {
  if (scan != scan_column_of(item, index)) {
    return std::nullopt;  // a scan that went on from the value before
  }
  std::size_t text_end = line.size();
  while (text_end > 0 && is_scan_space(line[text_end - 1])) {
    --text_end;
  }
  if (scan < text_end) {
    return nearest_number_before(line, trace, item, index, scan);
  }
  // Every value whose column is past the line's text is blank. The numbers
  // written before the first of those columns are theirs, in column order:
  // as many of the last as there are such values, or, with fewer numbers
  // than values, one each for the first values.
  const line_columns blank = columns_from(item.step, text_end);
  std::array<early_number, most_line_columns> numbers{};
  std::size_t count = 0;
  for (std::size_t end = blank.at[0]; count < blank.count; ++count) {
    const auto number = nearest_number_before(line, trace, item, index, end);
    if (!number) {
      break;
    }
    numbers[count] = *number;
    end = number->start;
  }
  std::reverse(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(count));
  const auto place = static_cast<std::size_t>(
      std::find(blank.at.begin(), blank.at.begin() + static_cast<std::ptrdiff_t>(blank.count),
                scan) -
      blank.at.begin());
  return place < count ? std::optional(numbers[place]) : std::nullopt;
}

// A blank value's scan passes over white space to the next number on the
// line; when that number, which stands past the value's own column, stands
// at or beyond the column of the next value read from the line, or a screen
// shows it there, it is that value's. False when it is not so.
bool find_blank_taken(const value_place& place, const value_reading& value) {
  const std::string_view line = place.line.text;
  const item_description& item = place.item;
  const std::size_t own = scan_column_of(item, place.index);
  const bool tabbed = tab_before(place.line, value.column);
  const std::size_t shown = tabbed ? screen_column(line, value.column) : value.column;
  const value_owner in_file = owner_of(item, own, value.column);
  const value_owner on_screen = owner_of(item, own, shown);
  // The value written wholly before its column, which the read passed over
  // to take a number whose text reaches another value's column.
  // Looked for only where the number taken reaches another value's column.
  const value_owner reached =
      in_file.item != nullptr
          ? in_file
          : owner_of(item, own, value.column + std::max<std::size_t>(value.number_size, 1) - 1);
  const auto early = reached.item != nullptr
                         ? number_before(line, place.trace, item, place.index, own)
                         : std::nullopt;
  const value_owner& owner = in_file.item != nullptr ? in_file : early ? reached : on_screen;
  if (owner.item == nullptr) {
    return false;
  }
  const std::string whose = owner.item == &item ? value_words(item, owner.index)
                                                : other_value_words(*owner.item, owner.index);
  const std::string number(number_text(line, value));
  if (early && &owner != &on_screen) {
    finding& written = place.add(finding_kind::early_number_took_other,
                                 place.span(early->start, early->text.size()));
    set_details(written, value_words(item, place.index), std::string(early->text),
                column_words(place.line, early->start + early->text.size() - 1),
                column_words(place.line, own), number, whose);
    written.also = place.span(value.column, value.number_size);
    place.note(early->text);
  } else if (in_file.item != nullptr) {
    finding& blank = place.add(finding_kind::blank_took_other, place.span(own, 0));
    set_details(blank, value_words(item, place.index), number, whose,
                column_words(place.line, owner.column));
    blank.also = place.span(value.column, value.number_size);
  } else {
    finding& blank = place.add(finding_kind::blank_shows_other, place.span(own, 0));
    set_details(blank, value_words(item, place.index), number, std::to_string(shown), whose,
                column_words(place.line, value.column));
    blank.also = place.span(value.column, value.number_size);
  }
  // What the driver sees in the blank is elsewhere in the line.
  if (tabbed && column_on_screen(line, own) != own) {
    note_tab_shift(place, own, column_on_screen(line, own));
  }
  return true;
}

// The most characters value `index` of `item` may take, by its pattern's
// directive; 0 for no limit.
std::size_t width_of(const item_description& item, std::size_t index) {
  return directive_width(item.pattern, index % (item.values / item.scans));
}

// The number as written, with the digits after it that the pattern's width
// of `width` left out ("128" where the read took "12"), of `text` from the
// number on; empty where the width cut no digit.
std::string_view digits_past(std::string_view text, const value_reading& value, std::size_t width) {
  if (width == 0 || value.number_size != width) {
    return {};
  }
  std::size_t end = width;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
    ++end;
  }
  return end > width ? text.substr(0, end) : std::string_view();
}

void say_text_slip(const value_place& place, const value_reading& value);

// Where the text as written differs from what the read took.
void find_text_slips(const value_place& place, const value_reading& value) {
  const item_description& item = place.item;
  // A number at its own column is its own.
  const bool at_own_column = value.column == scan_column_of(item, place.index);
  if (item.rule == value_rule::circuit_name || (!at_own_column && find_blank_taken(place, value))) {
    return;
  }
  const bool all_read = value.written_from == value.column && value.written_size <= value.consumed;
  if (!all_read) {
    say_text_slip(place, value);
  }
}

// The finding about a value's text that the read did not take as written:
// one at most, since each of these explains the whole difference.
void say_text_slip(const value_place& place, const value_reading& value) {
  const std::string_view line = place.line.text;
  const item_description& item = place.item;
  const std::string_view written = written_text(line, value);
  const text_span span = place.span(value.written_from, written.size());
  const std::string words = value_words(item, place.index);
  const std::string number(number_text(line, value));
  if (value.written_from < value.column) {
    finding& early = place.add(finding_kind::starts_before_column, span);
    set_details(early, words, number, std::string(written), column_words(place.line, value.column));
    early.cut[2] = cut_in(place.line, written);
    early.also = place.span(value.column, 0);
    place.note(written);
    // Where a tab moved the number on a screen, where it shows.
    if (tab_before(place.line, value.written_from) &&
        screen_column(line, value.written_from) != value.written_from) {
      note_tab_shift(place, screen_column(line, value.written_from), value.written_from);
    }
    return;
  }
  const std::string_view rest = written.substr(value.consumed);
  if (!reads_reals(item) && rest.size() > 1 && rest[0] == '.' && rest[1] >= '0' && rest[1] <= '9') {
    finding& fraction = place.add(finding_kind::takes_whole_numbers, span);
    set_details(fraction, words, number, std::string(written));
    fraction.cut[2] = cut_in(place.line, written);
    place.note(written);
    return;
  }
  // The digits past a number that its pattern's width cut ("128" of a
  // wing, which takes two).
  const std::size_t width = width_of(item, place.index);
  if (const std::string_view longer = digits_past(written, value, width); !longer.empty()) {
    set_details(place.add(finding_kind::number_too_long, span), words, number, std::string(longer),
                std::to_string(longer.size()), std::string(item.noun), std::to_string(width));
    return;
  }
  finding& stuck = place.add(finding_kind::not_read_after_number, span);
  set_details(stuck, words, number, std::string(rest));
  stuck.cut[2] = cut_in(place.line, rest);
  note_look_alike(place, rest);
  place.note(rest);
}

// Whether the circuit's line names no circuit of the list, or more than one.
void find_circuit_slips(const value_place& place, const value_reading& value) {
  const std::string_view line = place.line.text;
  const std::string_view written = written_text(line, value);
  const text_span span = place.span(value.written_from, written.size());
  const std::string holds = stored_meaning(place.item.rule, value.stored);
  if (!value.matched) {
    set_details(place.add(finding_kind::no_circuit, span), holds);
    if (const auto circuit = nearly_named_circuit(written)) {
      finding& near = place.add(finding_kind::near_circuit, span);
      set_details(near, std::string(written), std::string(*circuit));
      near.cut[0] = cut_in(place.line, written);
    }
    place.note(written);
    return;
  }
  std::vector<std::string_view> named;
  std::copy_if(circuit_names.begin(), circuit_names.end(), std::back_inserter(named),
               [&](std::string_view name) { return line.find(name) != line.npos; });
  if (named.size() > 1) {
    set_details(place.add(finding_kind::circuits_named, span), listed_in_words(named), holds);
  }
}

// Whether the item's rule keeps the number read: the number that the stored
// value means, read back by the rule, against the number written.
void find_rule_slips(const value_place& place, const value_reading& value) {
  const item_description& item = place.item;
  if (item.rule == value_rule::circuit_name) {
    find_circuit_slips(place, value);
    return;
  }
  const double written = reads_reals(item) ? static_cast<double>(value.real) : value.integer;
  if (meant_number(item.rule, value.stored) == written) {
    return;
  }
  const std::string number(number_text(place.line.text, value));
  const text_span span = place.span(value.column, value.number_size);
  const std::string holds = stored_meaning(item.rule, value.stored);
  const kept_numbers kept = kept_bounds(item.rule);
  std::string words = value_words(item, place.index);
  if (!value.matched) {
    set_details(place.add(finding_kind::not_a_stiffness, span), std::move(words), number, holds);
  } else if (!(written >= kept.lowest && written <= kept.highest)) {
    set_details(place.add(finding_kind::out_of_range, span), std::move(words), number,
                std::string(item.noun), kept_range(item.rule), holds);
  } else {
    // Within the range, the number falls between two that the file keeps.
    const std::optional<unsigned> above = next_kept_stored(item.rule, value.stored);
    set_details(place.add(finding_kind::between_values, span), std::move(words), number, holds,
                above ? stored_meaning(item.rule, *above) : holds, holds);
  }
}

// A character of the line, in words; an invisible one is noted.
std::string character_words(const value_place& place, std::size_t column) {
  const std::string_view line = place.line.text;
  if (column >= line.size() || line[column] == '\r' || line[column] == '\n') {
    return std::string(check_texts::line_end);
  }
  switch (line[column]) {
    case ' ':
      return std::string(check_texts::space);
    case '\t':
      return std::string(check_texts::tab);
    default: {
      const std::string_view character = line.substr(column, character_size(line.substr(column)));
      place.note(character);
      note_look_alike(place, character);
      return quoted_text(character, cut_in(place.line, character));
    }
  }
}

std::string literal_words(std::string_view literal) {
  return literal == "," ? std::string(check_texts::comma) : quoted_text(literal);
}

// Why the pattern's characters after the value before `failed` are not
// where the scan wanted them.
void find_literal_missed(const value_place& place, const unreadable_value& failed) {
  const item_reading& reading = place.trace.items[item_index(place.item)];
  const std::string_view text = place.line.text;
  const item_description& item = place.item;
  // The pattern's characters that follow the value before it.
  const std::size_t before = failed.index > 0 ? failed.index - 1 : 0;
  const std::size_t at = std::min(text.size(), std::size_t{failed.column});
  const std::string column = column_words(place.line, failed.column);
  // A number its pattern's width cut, whose next digit stands where the
  // pattern's characters were due ("140F/": a wing takes two).
  const value_reading& value_before = reading.values[before];
  const std::size_t width = width_of(item, before);
  const std::string_view longer =
      failed.index > 0 ? digits_past(text.substr(value_before.column), value_before, width) : "";
  if (!longer.empty()) {
    set_details(place.add(finding_kind::literal_after_long_number,
                          place.span(value_before.column, longer.size())),
                value_words(item, before), std::string(longer), std::to_string(longer.size()),
                std::string(item.noun), std::to_string(width),
                literal_words(expected_text(item, failed)));
    return;
  }
  // Worded first: the words of an invisible character add its note.
  std::string found_there = character_words(place, failed.column);
  // White space where the pattern's characters were due, and nothing of
  // them after it: the value is not written at all ("13,17,21,25,28" has no
  // sixth gear), rather than written apart from its comma.
  std::size_t next = at;
  while (next < text.size() && is_scan_space(text[next])) {
    ++next;
  }
  const bool apart = next > at && text.substr(next).starts_with(expected_text(item, failed));
  const bool not_written = (at == text.size() || is_scan_space(text[at])) && !apart;
  const text_span span = place.span(failed.column, character_size(text.substr(at)));
  if (not_written) {
    set_details(place.add(finding_kind::missing_after, span), value_words(item, failed.index),
                value_words(item, before), std::move(found_there), column,
                literal_words(expected_text(item, failed)));
  } else {
    set_details(place.add(finding_kind::literal_not_after_digits, span), value_words(item, before),
                literal_words(expected_text(item, failed)), column, std::move(found_there));
  }
}

}  // namespace

void find_value_slips(const walk_trace& trace, const item_description& item, std::size_t index,
                      std::vector<finding>& found) {
  const kept_line seen = kept(trace.line_of(item.step));
  const value_place place{.trace = trace,
                          .line = seen,
                          .item = item,
                          .index = static_cast<std::uint8_t>(index),
                          .found = found};
  const value_reading& value = trace.items[item_index(item)].values[index];
  find_text_slips(place, value);
  find_rule_slips(place, value);
}

void find_unreadable(const walk_trace& trace, const item_description& item,
                     const unreadable_value& failed, std::vector<finding>& found) {
  const kept_line seen = kept(trace.line_of(item.step));
  const value_place place{
      .trace = trace, .line = seen, .item = item, .index = failed.index, .found = found};
  const std::string_view text = seen.text;
  const std::string words = value_words(item, failed.index);
  const std::string column = column_words(seen, failed.column);
  const std::string_view there = text_at(text, failed.column);
  const auto there_finding = [&](finding_kind kind) {
    finding& made = place.add(kind, place.span(failed.column, there.size()));
    set_details(made, words, column, std::string(there));
    made.cut[2] = cut_in(seen, there);
    place.note(there);
  };
  switch (failed.why) {
    case unreadable_why::blank:
      if (const auto early = number_before(text, trace, item, failed.index, failed.column)) {
        finding& missing = place.add(finding_kind::missing_before_column,
                                     place.span(early->start, early->text.size()));
        set_details(missing, words, std::string(early->text),
                    column_words(seen, early->start + early->text.size() - 1), column);
        missing.also = place.span(failed.column, 0);
        place.note(early->text);
      } else {
        set_details(place.add(finding_kind::missing, place.span(failed.column, 0)), words, column);
      }
      break;
    case unreadable_why::not_a_number: {
      // The template's blank, a run of underscores where the value is due,
      // rather than a value written with an underscore in it ("_5").
      const std::size_t blank = std::min(there.find_first_not_of('_'), there.size());
      if (blank > 0 && (blank == there.size() || !is_number_character(there[blank]))) {
        set_details(place.add(finding_kind::not_filled_in, place.span(failed.column, blank)), words,
                    column, std::string(there.substr(0, blank)));
      } else {
        there_finding(finding_kind::not_a_number);
        note_look_alike(place, there);
      }
      break;
    }
    case unreadable_why::out_of_range:
      there_finding(reads_reals(item) ? finding_kind::number_too_large
                                      : finding_kind::whole_number_too_large);
      break;
    case unreadable_why::literal:
      find_literal_missed(place, failed);
      break;
    case unreadable_why::beyond_rule:
      there_finding(finding_kind::too_large_for_file);
      break;
  }
  // The scan counts a byte as a column, so a column may fall inside a
  // character of several bytes, whose end the read then begins with.
  if (const auto [from, to] = whole_characters(seen, failed.column, failed.column + 1);
      from < failed.column) {
    finding& cut = place.add(finding_kind::cut_character, place.span(failed.column, 0));
    set_details(cut, std::string(text.substr(from, to - from)), column_words(seen, from),
                column_words(seen, to - 1), column);
  }
  // What a screen shows at the column is not what the read found there.
  if (tab_before(seen, failed.column) && column_on_screen(text, failed.column) != failed.column) {
    note_tab_shift(place, failed.column, column_on_screen(text, failed.column));
  }
}

void find_would_read(const walk_trace& trace, const item_description& item, std::size_t index,
                     std::vector<finding>& found) {
  const kept_line seen = kept(trace.line_of(item.step));
  const item_reading& reading = trace.items[item_index(item)];
  const value_reading& value = reading.values[index];
  set_details(add_finding(found, finding_kind::would_read, seen,
                          span_in(seen, value.column, value.number_size), &item,
                          static_cast<std::uint8_t>(index)),
              value_words(item, index), value_words(item, reading.unreadable->index),
              std::string(number_text(seen.text, value)));
}

bool find_written_apart(const walk_trace& trace, const item_description& item,
                        std::vector<finding>& found) {
  const item_reading& reading = trace.items[item_index(item)];
  const step_line& line = trace.line_of(item.step);
  if (item.step != walk_step::wings_line || !reading.unreadable ||
      names_item(step_label(item.step), item)) {
    return false;
  }
  // The item's first value is not on the line: it cannot be read, or the
  // number read is another value's.
  const std::size_t own = scan_column_of(item, 0);
  if (reading.unreadable->index > 0 &&
      owner_of(item, own, reading.values[0].column).item == nullptr) {
    return false;
  }
  for (const std::optional<beside_line>* beside : {&trace.below_wings, &trace.above_wings}) {
    const auto part = *beside ? item_written_apart((*beside)->text(), item) : std::nullopt;
    if (!part) {
      continue;
    }
    const kept_line apart = kept(**beside);
    const kept_line read = kept(line);
    std::string name(item.name);
    std::transform(name.begin(), name.end(), name.begin(), lower_case_ascii);
    finding& written =
        add_finding(found, finding_kind::written_apart, apart,
                    span_in(apart, part->from, part->size), &item, reading.unreadable->index);
    set_details(written, std::move(name), column_words(read, own), std::to_string(read.number),
                std::string(step_label(item.step)), std::to_string(apart.number));
    written.also = span_in(read, own, 0);
    return true;
  }
  return false;
}
