#include "sheet/value_marks.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fail/fail.hpp"
#include "sheet/ascii_letters.hpp"
#include "sheet/check_texts.hpp"
#include "sheet/column_scan.hpp"
#include "sheet/reasons.hpp"
#include "sheet/tables.hpp"
#include "sheet/value_rules.hpp"
#include "sheet/visible_text.hpp"

namespace {

// A column of the read, as the file's line counts it.
std::string column_words(read_text text, std::size_t column) {
  return std::to_string(text.first_column + column);
}

// A screen takes a tab to the next multiple of eight columns; the read
// counts it as one. Only a read from a line's start knows where its tabs
// stand on the screen.
constexpr std::size_t tab_stop = 8;

bool tab_before(read_text text, std::size_t column) {
  return text.first_column == 0 &&
         text.line.substr(0, std::min(column, text.line.size())).find('\t') !=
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

// That a tab moved what a screen shows at `shown` to the read's `column`. The
// clause says what a tab does, which no later clause says again.
void add_tab_shift(std::size_t shown, std::size_t column, reasons& why) {
  why.add({check_texts::tab_effect, make_message(check_texts::shows_elsewhere,
                                                 std::to_string(shown), std::to_string(column))});
  why.invisible &= ~unsigned{tab_character};
}

// The number the read took of a value, as the line has it.
std::string_view number_text(std::string_view line, const value_reading& value) {
  return line.substr(value.column, value.number_size);
}

// A value of another item, for a reason: "the front anti-roll's".
std::string other_value_words(const item_description& item, std::size_t index) {
  if (item.labels[index].empty()) {
    return value_words(item, index);
  }
  std::string name(item.name);
  std::transform(name.begin(), name.end(), name.begin(), lower_case_ascii);
  return make_message(check_texts::other_item_value, name, item.labels[index]);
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

// A blank value's scan passes over white space to the next number on the
// line; when that number stands at or beyond the column of the next value
// read from the line, or a screen shows it there, it is that value's. False
// when it is not so.
bool mark_blank_taken(read_text text, const item_description& item, const value_reading& value,
                      std::size_t index, reasons& why) {
  const std::string_view line = text.line;
  const std::size_t own = scan_column_of(item, index);
  if (value.column == own) {
    return false;  // a number at its own column is its own
  }
  const bool tabbed = tab_before(text, value.column);
  const std::size_t shown = tabbed ? screen_column(line, value.column) : value.column;
  const value_owner in_file = owner_of(item, own, value.column);
  const value_owner on_screen = owner_of(item, own, shown);
  const value_owner& owner = in_file.item != nullptr ? in_file : on_screen;
  if (owner.item == nullptr) {
    return false;
  }
  const std::string whose = owner.item == &item ? value_words(item, owner.index)
                                                : other_value_words(*owner.item, owner.index);
  if (in_file.item != nullptr) {
    why.add(check_texts::blank_took_other, value_words(item, index), number_text(line, value),
            whose, column_words(text, owner.column));
  } else {
    why.add(check_texts::blank_shows_other, value_words(item, index), number_text(line, value),
            std::to_string(shown), whose, std::to_string(value.column));
  }
  // What the driver sees in the blank is elsewhere in the line.
  if (tabbed && column_on_screen(line, own) != own) {
    add_tab_shift(own, column_on_screen(line, own), why);
  }
  return true;
}

// Where the text as written differs from what the read took: one reason at
// most, since each of these explains the whole difference.
void mark_text(read_text text, const item_description& item, const item_reading& reading,
               std::size_t index, reasons& why) {
  const std::string_view line = text.line;
  const value_reading& value = reading.values[index];
  if (item.rule == value_rule::circuit_name || mark_blank_taken(text, item, value, index, why)) {
    return;
  }
  const bool all_read = value.written_from == value.column && value.written_size <= value.consumed;
  if (all_read) {
    return;
  }
  const std::string_view written = written_text(line, value);
  const std::string reads =
      make_message(check_texts::so_value_reads, value_words(item, index), number_text(line, value));
  if (value.written_from < value.column) {
    why.add({make_message(check_texts::starts_before_column, why.quote(written),
                          column_words(text, value.column)),
             reads});
    return;
  }
  const std::string_view rest = written.substr(value.consumed);
  if (!reads_reals(item) && rest.size() > 1 && rest[0] == '.' && rest[1] >= '0' && rest[1] <= '9') {
    why.add({make_message(check_texts::takes_whole_numbers, why.quote(written)), reads});
    return;
  }
  why.add({make_message(check_texts::not_read_after_number, why.quote(written), why.quote(rest)),
           reads});
}

// The reasons the item's rule gives for not keeping the number read.
void mark_rule(std::string_view line, std::string_view number, const item_description& item,
               const value_reading& value, reasons& why) {
  const auto range = [&] {
    why.add({make_message(check_texts::out_of_range, item.noun, kept_range(item.rule), number,
                          stored_meaning(item.rule, value.stored))},
            true);
  };
  switch (item.rule) {
    case value_rule::circuit_name: {
      if (!value.matched) {
        why.add(check_texts::no_circuit);
        return;
      }
      std::vector<std::string_view> named;
      std::copy_if(circuit_names.begin(), circuit_names.end(), std::back_inserter(named),
                   [&](std::string_view name) { return line.find(name) != line.npos; });
      if (named.size() > 1) {
        why.add({make_message(check_texts::circuits_named, listed_in_words(named),
                              circuit_names[value.stored])},
                true);
      }
      return;
    }
    case value_rule::front_anti_roll_index:
    case value_rule::rear_anti_roll_index:
      if (!value.matched) {
        why.add(check_texts::not_a_stiffness, number);
      }
      return;
    case value_rule::tens:
      if (value.integer % 10 != 0) {
        why.add(check_texts::not_whole_tens, number);
      }
      if (value.integer / 10 < 0 || value.integer / 10 > 255) {
        range();
      }
      return;
    case value_rule::two_characters:
    case value_rule::low_byte:
      if (value.integer < 0 || value.integer > 255) {
        range();
      }
      return;
    case value_rule::brake_eighths:
      if (value.real < 50.0f) {
        why.add(check_texts::below_fifty, number);
      } else if (value.real > 50.0f) {
        const double steps = (value.real - 50.0) / 0.125;
        if (steps != std::trunc(steps)) {
          why.add(check_texts::between_steps, number);
        }
        if (std::trunc(steps) > 255) {
          range();
        }
      }
      return;
    case value_rule::half_millimetres: {
      const double whole = std::trunc(static_cast<double>(value.real));
      if (whole != value.real) {
        why.add(check_texts::fraction_dropped, number);
      }
      if (whole < 0 || whole > 127) {
        range();
      }
      return;
    }
  }
}

// A character of the line, in words.
std::string character_words(std::string_view line, std::size_t column, reasons& why) {
  if (column >= line.size() || line[column] == '\r' || line[column] == '\n') {
    return std::string(check_texts::line_end);
  }
  switch (line[column]) {
    case ' ':
      return std::string(check_texts::space);
    case '\t':
      return std::string(check_texts::tab);
    default:
      return why.quote(line.substr(column, character_size(line.substr(column))));
  }
}

std::string literal_words(std::string_view literal) {
  return literal == "," ? std::string(check_texts::comma) : quoted_text(literal);
}

// A number written wholly before the column a blank value's scan starts at,
// after every other column read from the line: where it ends, and its text.
struct early_number {
  std::string_view text;
  std::size_t last = 0;  // the column of its last character
};

std::optional<early_number> number_before(std::string_view line, const item_description& item,
                                          const item_reading& reading,
                                          const unreadable_value& failed) {
  const std::size_t scan = failed.column;
  if (scan != scan_column_of(item, failed.index)) {
    return std::nullopt;  // a scan that went on from the value before
  }
  std::size_t end = std::min(scan, line.size());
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
  // Another value's column at or before its start makes it that value's.
  for (const item_description& other : items_on(item.step)) {
    for (std::size_t at = 0; at < other.scans; ++at) {
      if (other.columns[at] < scan && other.columns[at] >= start) {
        return std::nullopt;
      }
    }
  }
  for (std::size_t before = 0; before < failed.index; ++before) {
    const value_reading& value = reading.values[before];
    if (start < std::size_t{value.column} + value.consumed && end > value.written_from) {
      return std::nullopt;
    }
  }
  return early_number{.text = number, .last = end - 1};
}

}  // namespace

std::string value_words(const item_description& item, std::size_t index) {
  return message_text(item.value_name, std::span(item.labels).subspan(index, 1));
}

std::string value_marks(read_text text, const item_description& item, const item_reading& reading,
                        std::size_t index) {
  const value_reading& value = reading.values[index];
  reasons why;
  mark_text(text, item, reading, index, why);
  const std::size_t text_marks = why.clauses;
  const std::string_view number =
      item.rule == value_rule::circuit_name ? std::string_view() : number_text(text.line, value);
  mark_rule(text.line, number, item, value, why);
  // A text mark ends with what is read, which the file holds; the rule's
  // marks end with what the file holds instead, unless their last says so.
  if (why.clauses > text_marks && !why.says_what_file_holds) {
    append_message(why.text, check_texts::file_holds, stored_meaning(item.rule, value.stored));
  }
  return why.finish();
}

std::string unreadable_reason(read_text text, const item_description& item,
                              const item_reading& reading) {
  const std::string_view line = text.line;
  const unreadable_value& failed = *reading.unreadable;
  reasons why;
  const std::string words = value_words(item, failed.index);
  const std::string column = column_words(text, failed.column);
  const auto there = [&] { return why.quote(text_at(line, failed.column)); };
  switch (failed.why) {
    case unreadable_why::blank:
      if (const auto early = number_before(line, item, reading, failed)) {
        why.add(check_texts::missing_before_column, words, why.quote(early->text),
                column_words(text, early->last), column);
      } else {
        why.add(check_texts::missing, words, column);
      }
      break;
    case unreadable_why::not_a_number:
      why.add(check_texts::not_a_number, words, column, there());
      break;
    case unreadable_why::out_of_range:
      why.add({make_message(check_texts::too_large_to_read, words, column, there()),
               reads_reals(item) ? "" : check_texts::whole_number_range});
      break;
    case unreadable_why::literal: {
      // The pattern's characters that follow the value before it.
      const std::size_t before = failed.index > 0 ? failed.index - 1 : 0;
      why.add(check_texts::literal_not_after_digits, value_words(item, before),
              literal_words(failed.expected), column, character_words(line, failed.column, why));
      break;
    }
    case unreadable_why::beyond_rule:
      why.add(check_texts::too_large_for_file, words, column, there());
      break;
  }
  // What a screen shows at the column is not what the read found there.
  if (tab_before(text, failed.column) && column_on_screen(line, failed.column) != failed.column) {
    add_tab_shift(failed.column, column_on_screen(line, failed.column), why);
  }
  return why.finish();
}
