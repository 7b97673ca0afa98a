#include "sheet/held_values.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <span>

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

// Marks `value` not as written, giving one more reason why, in parts.
void add_reason(held_value& value, std::initializer_list<std::string_view> parts) {
  if (value.as_written) {
    value.as_written = false;
    value.why.reserve(160);
    value.why += value.written;
    value.why += ' ';
  } else {
    value.why += " and ";
  }
  for (const std::string_view part : parts) {
    value.why += part;
  }
}

// Ends a marked value's reasons with what the file holds instead.
void finish_marking(held_value& value) {
  if (value.as_written) {
    return;
  }
  const std::string stored = std::to_string(value.stored);
  value.why += ": the file holds ";
  value.why += stored;
  if (value.means != stored) {
    value.why += ", which reads ";
    value.why += value.means;
  }
}

// Marks a number the sheet wrote where the file does not hold it, as far as
// the item's rule tells, saying why.
void mark_integer(held_value& value, value_rule rule, std::int16_t written) {
  switch (rule) {
    case value_rule::front_anti_roll_index:
    case value_rule::rear_anti_roll_index:
      if (!anti_roll_index(written, rule)) {
        add_reason(value, {"is not a stiffness of the table"});
      }
      break;
    case value_rule::tens:
      if (written % 10 != 0) {
        add_reason(value, {"is not a whole number of tens"});
      }
      if (outside_a_byte(written / 10)) {
        add_reason(value, {"comes to ", std::to_string(written / 10), " tens, ", beyond_a_byte});
      }
      break;
    default:
      if (outside_a_byte(written)) {
        add_reason(value, {"is ", beyond_a_byte});
      }
      break;
  }
  finish_marking(value);
}

void mark_real(held_value& value, value_rule rule, float written) {
  if (rule == value_rule::brake_eighths) {
    if (written < 50.0f) {
      add_reason(value, {"is below 50"});
    } else if (written > 50.0f) {
      const double steps = (written - 50.0) / 0.125;
      if (steps != std::trunc(steps)) {
        add_reason(value, {"is between two steps of 0.125"});
      }
      if (outside_a_byte(std::trunc(steps))) {
        add_reason(value, {"comes to ", whole_number(std::trunc(steps)), " eighths above 50, ",
                           beyond_a_byte});
      }
    }
  } else {
    const double whole = std::trunc(static_cast<double>(written));
    if (whole != written) {
      add_reason(value, {"has a fraction, which is dropped"});
    }
    if (outside_a_byte(2 * whole)) {
      add_reason(value,
                 {"comes to ", whole_number(2 * whole), " half millimetres, ", beyond_a_byte});
    }
  }
  finish_marking(value);
}

void add_circuit(held_listing& listing, const item_description& item, std::string_view line,
                 const setup_bytes& file) {
  held_value& value = listing.values.emplace_back();
  value.stored = stored_value(file, item, 0);
  value.means = stored_meaning(item.rule, value.stored);
  // The conversion stored the last circuit of the list that the line names,
  // or left the first: the line names one exactly when it names that one.
  // When the line names two, this is the one the file holds.
  const std::string_view held_name = circuit_names.at(value.stored);
  const bool found = line.find(held_name) != std::string_view::npos;
  value.written = found ? held_name : "";
  if (!found) {
    value.as_written = false;
    value.why = "no circuit of the list is on this line: the file holds " +
                std::to_string(value.stored) + ", which reads " + value.means;
  }
}

}  // namespace

unsigned stored_value(const setup_bytes& file, const item_description& item, std::size_t index) {
  const std::size_t at = item.offset + index * item.width;
  return item.width == 2 ? file[at] | (file[at + 1] << 8) : file[at];
}

held_listing held_items(const std::array<std::string_view, walk_step_count>& step_lines,
                        const setup_bytes& file) {
  held_listing listing;
  std::size_t count = 0;
  for (const item_description& item : sheet_items) {
    count += item.values;
  }
  // Reserved whole, so that the items' parts stay where they are.
  listing.values.reserve(count);
  listing.items.reserve(sheet_items.size());
  for (const item_description& item : sheet_items) {
    const std::size_t first = listing.values.size();
    const std::string_view line = step_lines[step_index(item.step)];
    if (item.rule == value_rule::circuit_name) {
      add_circuit(listing, item, line, file);
    } else {
      const bool real = reads_reals(item);
      const auto integers =
          real ? std::array<std::int16_t, 6>{} : scan_values<std::int16_t>(line, item);
      const auto reals = real ? scan_values<float>(line, item) : std::array<float, 6>{};
      for (std::size_t index = 0; index < item.values; ++index) {
        held_value& value = listing.values.emplace_back();
        value.label = item.labels[index];
        value.stored = stored_value(file, item, index);
        value.means = stored_meaning(item.rule, value.stored);
        if (real) {
          // A real is shown in the sheet's own characters, not printed back.
          value.written = real_text_at(line, column_of(item, index));
          mark_real(value, item.rule, reals[index]);
        } else {
          value.written = std::to_string(integers[index]);
          mark_integer(value, item.rule, integers[index]);
        }
      }
    }
    listing.items.push_back(
        {&item, std::span(listing.values).subspan(first, listing.values.size() - first)});
  }
  return listing;
}

std::optional<missing_value> value_missing(std::string_view message, std::string_view line) {
  for (const item_description& item : sheet_items) {
    std::string own(item.message);
    if (const auto at = own.find("%s"); at != std::string::npos) {
      own.replace(at, 2, axle_names[item.which]);
    }
    if (item.message.empty() || own != message) {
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
