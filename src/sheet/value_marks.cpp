#include "sheet/value_marks.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "fail/fail.hpp"
#include "sheet/tables.hpp"
#include "sheet/value_rules.hpp"

namespace {

// The reasons for one value, made in one text: a clause each, "; " between
// them.
struct reasons {
  std::string text;
  std::size_t clauses = 0;
  bool says_held = false;  // the last clause says what the file holds

  void add(std::initializer_list<std::string_view> parts, bool held = false) {
    if (clauses++ > 0) {
      text += "; ";
    }
    for (const std::string_view part : parts) {
      text += part;
    }
    says_held = held;
  }
};

// Sheet text in a reason, quoted, each control byte shown as "?" as a
// message shows it.
std::string quoted(std::string_view text) {
  std::string marked = shown_text(text);
  marked.insert(marked.begin(), '"');
  marked += '"';
  return marked;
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
  for (char& c : name) {
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return "the " + name + " " + std::string(item.labels[index]) + " value";
}

// A blank value's scan passes over white space to the next number on the
// line; when that number stands at or beyond the column of the next value
// read from the line, it is that value's. False when it is not so.
bool mark_blank_taken(std::string_view line, const item_description& item,
                      const value_reading& value, std::size_t index, reasons& why) {
  const std::size_t own = scan_column_of(item, index);
  if (value.column == own) {
    return false;  // a number at its own column is its own
  }
  // The nearest column read after this one, and the value read from the
  // column at or before the number.
  std::size_t next = line.size();
  const item_description* owner = nullptr;
  std::size_t owner_index = 0;
  std::size_t owner_column = 0;
  // No other item shares the circuit's line, whose name is searched for over
  // the whole line.
  for (const item_description& other : items_on(item.step)) {
    for (std::size_t scan = 0; scan < other.scans; ++scan) {
      const std::size_t column = other.columns[scan];
      if (column <= own) {
        continue;
      }
      next = std::min(next, column);
      if (column <= value.column && column >= owner_column) {
        owner = &other;
        owner_index = other.scans == 1 ? 0 : scan;
        owner_column = column;
      }
    }
  }
  if (value.column < next || owner == nullptr) {
    return false;
  }
  const std::string whose =
      owner == &item ? value_words(item, owner_index) : other_value_words(*owner, owner_index);
  why.add({value_words(item, index), " is blank: the ", number_text(line, value), " read here is ",
           whose, "'s, at column ", std::to_string(owner_column)});
  return true;
}

// Where the text as written differs from what the read took: one reason at
// most, since each of these explains the whole difference.
void mark_text(std::string_view line, const item_description& item, const item_reading& reading,
               std::size_t index, reasons& why) {
  const value_reading& value = reading.values[index];
  if (item.rule == value_rule::circuit_name || mark_blank_taken(line, item, value, index, why)) {
    return;
  }
  const bool all_read = value.written_from == value.column && value.written_size <= value.consumed;
  if (all_read) {
    return;
  }
  const std::string_view written = written_text(line, value);
  const std::string reads =
      ", so " + value_words(item, index) + " reads " + std::string(number_text(line, value));
  if (value.written_from < value.column) {
    why.add({quoted(written), " starts before column ", std::to_string(value.column),
             ", where the read begins", reads});
    return;
  }
  const std::string_view rest = written.substr(value.consumed);
  if (!reads_reals(item) && rest.size() > 1 && rest[0] == '.' && rest[1] >= '0' && rest[1] <= '9') {
    why.add({quoted(written), ": this item takes whole numbers", reads});
    return;
  }
  why.add({quoted(written), ": the ", quoted(rest), " after the number is not read", reads});
}

// The reasons the item's rule gives for not keeping the number read.
void mark_rule(std::string_view number, const item_description& item, const value_reading& value,
               reasons& why) {
  const auto range = [&] {
    why.add({item.noun, " holds ", kept_range(item.rule), ": ", number, " comes round to ",
             stored_meaning(item.rule, value.stored)},
            true);
  };
  switch (item.rule) {
    case value_rule::circuit_name:
      if (!value.matched) {
        why.add({"no circuit of the list is on this line"});
      }
      return;
    case value_rule::front_anti_roll_index:
    case value_rule::rear_anti_roll_index:
      if (!value.matched) {
        why.add({number, " is not a stiffness of the table"});
      }
      return;
    case value_rule::tens:
      if (value.integer % 10 != 0) {
        why.add({number, " is not a whole number of tens"});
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
        why.add({number, " is below 50"});
      } else if (value.real > 50.0f) {
        const double steps = (value.real - 50.0) / 0.125;
        if (steps != std::trunc(steps)) {
          why.add({number, " is between two steps of 0.125"});
        }
        if (std::trunc(steps) > 255) {
          range();
        }
      }
      return;
    case value_rule::half_millimetres: {
      const double whole = std::trunc(static_cast<double>(value.real));
      if (whole != value.real) {
        why.add({number, " has a fraction, which is dropped"});
      }
      if (whole < 0 || whole > 127) {
        range();
      }
      return;
    }
  }
}

// A character of the line, in words.
std::string character_words(std::string_view line, std::size_t column) {
  if (column >= line.size() || line[column] == '\r' || line[column] == '\n') {
    return "the line's end";
  }
  switch (line[column]) {
    case ' ':
      return "a space";
    case '\t':
      return "a tab";
    default:
      return quoted(line.substr(column, 1));
  }
}

std::string literal_words(std::string_view literal) {
  return literal == "," ? "comma" : quoted(literal);
}

}  // namespace

std::string value_words(const item_description& item, std::size_t index) {
  std::string words(item.value_name);
  if (const auto at = words.find("%s"); at != std::string::npos) {
    words.replace(at, 2, item.labels[index]);
  }
  return words;
}

std::string value_marks(std::string_view line, const item_description& item,
                        const item_reading& reading, std::size_t index) {
  const value_reading& value = reading.values[index];
  reasons why;
  mark_text(line, item, reading, index, why);
  const std::size_t text_marks = why.clauses;
  const std::string_view number =
      item.rule == value_rule::circuit_name ? std::string_view() : number_text(line, value);
  mark_rule(number, item, value, why);
  // A text mark ends with what is read, which the file holds; the rule's
  // marks end with what the file holds instead, unless their last says so.
  if (why.clauses > text_marks && !why.says_held) {
    why.text += ": the file holds ";
    why.text += stored_meaning(item.rule, value.stored);
  }
  return std::move(why.text);
}

std::string unreadable_reason(std::string_view line, const item_description& item,
                              const item_reading& reading) {
  const unreadable_value& failed = *reading.unreadable;
  const std::string words = value_words(item, failed.index);
  const std::string column = "column " + std::to_string(failed.column);
  const std::string there = quoted(text_at(line, failed.column));
  switch (failed.why) {
    case unreadable_why::blank:
      return words + " is missing: nothing is written from " + column + " to the line's end";
    case unreadable_why::not_a_number:
      return words + " must be a number: " + column + " holds " + there;
    case unreadable_why::out_of_range:
      return words + " is too large a number to read: " + column + " holds " + there +
             (reads_reals(item) ? "" : ", and whole numbers go from -32768 to 32767");
    case unreadable_why::literal: {
      // The pattern's characters that follow the value before it.
      const std::size_t before = failed.index > 0 ? failed.index - 1 : 0;
      return value_words(item, before) + "'s " + literal_words(failed.expected) +
             " must follow its digits: " + column + " holds " +
             character_words(line, failed.column);
    }
    case unreadable_why::beyond_rule:
      break;
  }
  return words + " is too large for the file: " + column + " holds " + there;
}
