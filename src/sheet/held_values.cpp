#include "sheet/held_values.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <span>

#include "fail.hpp"
#include "sheet/column_scan.hpp"
#include "sheet/tables.hpp"
#include "sheet/value_rules.hpp"

namespace {

constexpr bool reads_reals(const item_description& item) {
  return item.pattern.ends_with('f');
}

// The values of the item's scans, as the conversion read them.
template <class Value>
std::array<Value, 6> scan_values(std::string_view line, const item_description& item) {
  std::array<Value, 6> values{};
  const std::span<Value> all = std::span(values).first(item.values);
  if (item.scans == 1) {
    scan_column(line, item.columns[0], item.pattern, all);
  } else {
    for (std::size_t scan = 0; scan < item.scans; ++scan) {
      scan_column(line, item.columns[scan], item.pattern, all.subspan(scan, 1));
    }
  }
  return values;
}

// Where the item's `index`-th value is read from: its own scan's column, or
// the one scan's.
std::size_t column_of(const item_description& item, std::size_t index) {
  return item.columns[item.scans == 1 ? 0 : index];
}

std::string whole_number(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.0f", value);
  return text.data();
}

constexpr std::string_view beyond_a_byte = "outside a byte's 0 to 255";

bool outside_a_byte(double value) {
  return value < 0 || value > 255;
}

// A number's decimal digits, in `digits`: a listing shows many numbers, and
// a string made for each to be copied once costs more than the rest of it.
template <class Number>
std::string_view decimal(Number number, std::array<char, 12>& digits) {
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  return {digits.data(), static_cast<std::size_t>(end - digits.data())};
}

// Every value's texts stand one after another in the listing's `text`: one
// allocation for them all, where strings of their own would cost one or more
// a value. While the text grows, a value's text is known by where it starts;
// its view is made when the listing is whole.
struct text_place {
  std::size_t at = 0;
  std::size_t size = 0;
};
struct value_places {
  text_place means;
  text_place written;
  text_place why;
};

void append(std::vector<char>& text, std::string_view part) {
  text.insert(text.end(), part.begin(), part.end());
}

text_place place(std::vector<char>& text, std::string_view whole) {
  const text_place placed{text.size(), whole.size()};
  append(text, whole);
  return placed;
}

// One value being marked: its reasons go on the end of `text`, after the
// value's other texts, and nothing else is added there until it is marked.
struct marking {
  std::vector<char>& text;
  held_value& value;
  text_place& why;
  std::string_view written;  // as the value's own text, which `text` also holds
  std::string_view means;
};

// Marks the value not as written, giving one more reason why, in parts.
void add_reason(marking& marked, std::initializer_list<std::string_view> parts) {
  if (marked.value.as_written) {
    marked.value.as_written = false;
    marked.why.at = marked.text.size();
    append(marked.text, marked.written);
    append(marked.text, " ");
  } else {
    append(marked.text, " and ");
  }
  for (const std::string_view part : parts) {
    append(marked.text, part);
  }
  marked.why.size = marked.text.size() - marked.why.at;
}

// Ends a marked value's reasons with what the file holds instead.
void finish_marking(marking& marked) {
  if (marked.value.as_written) {
    return;
  }
  std::array<char, 12> digits{};
  const std::string_view stored = decimal(marked.value.stored, digits);
  append(marked.text, ": the file holds ");
  append(marked.text, stored);
  if (marked.means != stored) {
    append(marked.text, ", which reads ");
    append(marked.text, marked.means);
  }
  marked.why.size = marked.text.size() - marked.why.at;
}

// Marks a number the sheet wrote where the file does not hold it, as far as
// the item's rule tells, saying why.
void mark_integer(marking& marked, value_rule rule, std::int16_t written) {
  switch (rule) {
    case value_rule::front_anti_roll_index:
    case value_rule::rear_anti_roll_index:
      if (!anti_roll_index(written, rule)) {
        add_reason(marked, {"is not a stiffness of the table"});
      }
      break;
    case value_rule::tens:
      if (written % 10 != 0) {
        add_reason(marked, {"is not a whole number of tens"});
      }
      if (outside_a_byte(written / 10)) {
        std::array<char, 12> digits{};
        add_reason(marked, {"comes to ", decimal(written / 10, digits), " tens, ", beyond_a_byte});
      }
      break;
    default:
      if (outside_a_byte(written)) {
        add_reason(marked, {"is ", beyond_a_byte});
      }
      break;
  }
  finish_marking(marked);
}

void mark_real(marking& marked, value_rule rule, float written) {
  if (rule == value_rule::brake_eighths) {
    if (written < 50.0f) {
      add_reason(marked, {"is below 50"});
    } else if (written > 50.0f) {
      const double steps = (written - 50.0) / 0.125;
      if (steps != std::trunc(steps)) {
        add_reason(marked, {"is between two steps of 0.125"});
      }
      if (outside_a_byte(std::trunc(steps))) {
        add_reason(marked, {"comes to ", whole_number(std::trunc(steps)), " eighths above 50, ",
                            beyond_a_byte});
      }
    }
  } else {
    const double whole = std::trunc(static_cast<double>(written));
    if (whole != written) {
      add_reason(marked, {"has a fraction, which is dropped"});
    }
    if (outside_a_byte(2 * whole)) {
      add_reason(marked,
                 {"comes to ", whole_number(2 * whole), " half millimetres, ", beyond_a_byte});
    }
  }
  finish_marking(marked);
}

void add_circuit(held_listing& listing, value_places& places, const item_description& item,
                 std::string_view line, const setup_bytes& file) {
  held_value& value = listing.values.emplace_back();
  value.stored = stored_value(file, item, 0);
  const std::string means = stored_meaning(item.rule, value.stored);
  places.means = place(listing.text, means);
  // The conversion stored the last circuit of the list that the line names,
  // or left the first: the line names one exactly when it names that one.
  // When the line names two, this is the one the file holds.
  const std::string_view held_name = circuit_names.at(value.stored);
  const bool found = line.find(held_name) != std::string_view::npos;
  places.written = place(listing.text, found ? held_name : "");
  if (!found) {
    value.as_written = false;
    std::array<char, 12> digits{};
    places.why.at = listing.text.size();
    append(listing.text, "no circuit of the list is on this line: the file holds ");
    append(listing.text, decimal(value.stored, digits));
    append(listing.text, ", which reads ");
    append(listing.text, means);
    places.why.size = listing.text.size() - places.why.at;
  }
}

constexpr std::size_t count_of_values() {
  std::size_t count = 0;
  for (const item_description& item : sheet_items) {
    count += item.values;
  }
  return count;
}

}  // namespace

unsigned stored_value(const setup_bytes& file, const item_description& item, std::size_t index) {
  const std::size_t at = item.offset + index * item.width;
  return item.width == 2 ? file[at] | (file[at + 1] << 8) : file[at];
}

held_listing held_items(const std::array<std::string_view, walk_step_count>& step_lines,
                        const setup_bytes& file) {
  constexpr std::size_t count = count_of_values();
  held_listing listing;
  // Reserved whole, so that the items' parts stay where they are.
  listing.values.reserve(count);
  listing.items.reserve(sheet_items.size());
  // Enough for a sheet of short values; a longer one's text grows.
  listing.text.reserve(4096);
  std::array<value_places, count> places{};
  for (const item_description& item : sheet_items) {
    const std::size_t first = listing.values.size();
    const std::string_view line = step_lines[step_index(item.step)];
    if (item.rule == value_rule::circuit_name) {
      add_circuit(listing, places[first], item, line, file);
    } else {
      const bool real = reads_reals(item);
      const auto integers =
          real ? std::array<std::int16_t, 6>{} : scan_values<std::int16_t>(line, item);
      const auto reals = real ? scan_values<float>(line, item) : std::array<float, 6>{};
      for (std::size_t index = 0; index < item.values; ++index) {
        value_places& at = places[listing.values.size()];
        held_value& value = listing.values.emplace_back();
        value.label = item.labels[index];
        value.stored = stored_value(file, item, index);
        const std::string means = stored_meaning(item.rule, value.stored);
        at.means = place(listing.text, means);
        std::array<char, 12> digits{};
        // A real is shown in the sheet's own characters, not printed back.
        const std::string_view written =
            real ? real_text_at(line, column_of(item, index)) : decimal(integers[index], digits);
        at.written = place(listing.text, written);
        marking marked{listing.text, value, at.why, written, means};
        if (real) {
          mark_real(marked, item.rule, reals[index]);
        } else {
          mark_integer(marked, item.rule, integers[index]);
        }
      }
    }
    listing.items.push_back(
        {&item, std::span(listing.values).subspan(first, listing.values.size() - first)});
  }
  const auto view = [&listing](text_place text) {
    return std::string_view(listing.text.data() + text.at, text.size);
  };
  for (std::size_t index = 0; index < listing.values.size(); ++index) {
    listing.values[index].means = view(places[index].means);
    listing.values[index].written = view(places[index].written);
    listing.values[index].why = view(places[index].why);
  }
  return listing;
}

std::optional<missing_value> value_missing(std::string_view message, std::string_view line) {
  for (const item_description& item : sheet_items) {
    if (item.message.empty() || message_from(item.message, axle_names[item.which]) != message) {
      continue;
    }
    // The first value its scans did not give, or whose rule could not take it.
    std::size_t index = 0;
    if (item.scans == 1) {
      std::array<float, 6> reals{};
      std::array<std::int16_t, 6> integers{};
      const int count = reads_reals(item) ? scan_column(line, item.columns[0], item.pattern,
                                                        std::span(reals).first(item.values))
                                          : scan_column(line, item.columns[0], item.pattern,
                                                        std::span(integers).first(item.values));
      index =
          count > 0 ? std::min<std::size_t>(static_cast<std::size_t>(count), item.values - 1) : 0;
    } else {
      float first{};
      std::int16_t whole{};
      const bool read =
          reads_reals(item)
              ? scan_column(line, item.columns[0], item.pattern, std::span(&first, 1)) == 1 &&
                    ride_height_byte(first).has_value()
              : scan_column(line, item.columns[0], item.pattern, std::span(&whole, 1)) == 1;
      index = read ? 1 : 0;
    }
    return missing_value{&item, item.labels[index], column_of(item, index)};
  }
  return std::nullopt;
}
