#include "sheet/item_reading.hpp"

#include <span>

#include "fail/fail.hpp"
#include "sheet/column_scan.hpp"
#include "sheet/tables.hpp"
#include "sheet/value_rules.hpp"

namespace {

constexpr line_column column_of(std::size_t column) {
  return static_cast<line_column>(column);
}

// The end of a token that starts at `from`: the first white space, or
// `limit`, whichever comes first.
std::size_t token_end(std::string_view line, std::size_t from, std::size_t limit) {
  std::size_t end = from;
  while (end < limit && end < line.size() && !is_scan_space(line[end])) {
    ++end;
  }
  return end;
}

// Fills in where value `index` came from, its scan having begun at `scan`.
void place_value(std::string_view line, std::size_t scan, const scanned_place& place,
                 std::size_t next_number, value_reading& value) {
  std::size_t from = place.number;
  if (from == scan) {
    while (from > 0 && is_number_character(line[from - 1])) {
      --from;
    }
  }
  value.column = column_of(place.number);
  value.number_size = column_of(place.number_end - place.number);
  value.consumed = column_of(place.taken_end - place.number);
  value.written_from = column_of(from);
  value.written_size = column_of(token_end(line, from, next_number) - from);
}

// The byte the item's rule stores for a value read; false when the rule can
// take no byte from it.
bool store_by_rule(const item_description& item, value_reading& value) {
  std::optional<std::uint8_t> byte;
  switch (item.rule) {
    case value_rule::circuit_name:
      return true;
    case value_rule::two_characters:
    case value_rule::low_byte:
      byte = low_byte_of(value.integer);
      break;
    case value_rule::tens:
      byte = spring_rate_byte(value.integer);
      break;
    case value_rule::front_anti_roll_index:
    case value_rule::rear_anti_roll_index: {
      const std::optional<std::uint16_t> index = anti_roll_index(value.integer, item.rule);
      value.matched = index.has_value();
      value.stored = index.value_or(0);
      return true;
    }
    case value_rule::brake_eighths:
      byte = brake_byte(value.real);
      break;
    case value_rule::half_millimetres:
      byte = ride_height_byte(value.real);
      break;
  }
  value.stored = byte.value_or(0);
  return byte.has_value();
}

unreadable_why why_stopped(scan_stop stop) {
  switch (stop) {
    case scan_stop::not_a_number:
      return unreadable_why::not_a_number;
    case scan_stop::out_of_range:
      return unreadable_why::out_of_range;
    case scan_stop::literal:
      return unreadable_why::literal;
    case scan_stop::none:
    case scan_stop::end_of_text:
      break;
  }
  return unreadable_why::blank;
}

// One scan of the item's pattern from `scan`, for the values from `first`
// on: notes the values it gives, and where it stopped when it did not give
// them all.
void scan_values(std::string_view line, const item_description& item, std::size_t scan,
                 std::size_t first, std::size_t count, item_reading& reading) {
  std::array<std::int16_t, most_item_values> integers{};
  std::array<float, most_item_values> reals{};
  std::array<scanned_place, most_item_values> places{};
  const auto wanted = std::span(places).first(count);
  const scan_result result =
      reads_reals(item)
          ? scan_column(line, scan, item.pattern, std::span(reals).first(count), wanted)
          : scan_column(line, scan, item.pattern, std::span(integers).first(count), wanted);
  const std::size_t got = result.count > 0 ? static_cast<std::size_t>(result.count) : 0;
  // The text where a number or a pattern's character was due and another
  // stands is the failing value's, not the end of the one before it.
  const bool stopped_in_text = result.stop == scan_stop::not_a_number ||
                               result.stop == scan_stop::out_of_range ||
                               result.stop == scan_stop::literal;
  const std::size_t after_last = got < count && stopped_in_text ? result.stop_column : line.size();
  for (std::size_t at = 0; at < got; ++at) {
    value_reading& value = reading.values[first + at];
    value.integer = integers[at];
    value.real = reals[at];
    const std::size_t next = at + 1 < got ? places[at + 1].number : after_last;
    place_value(line, scan, places[at], next, value);
  }
  reading.read = static_cast<std::uint8_t>(first + got);
  if (got == count) {
    return;
  }
  // A value missing is looked for from its own column, or from where the
  // value before it ended.
  const unreadable_why why = why_stopped(result.stop);
  const std::size_t blank_from = got == 0 ? scan : places[got - 1].taken_end;
  reading.unreadable = unreadable_value{
      .index = static_cast<std::uint8_t>(first + got),
      .column = column_of(why == unreadable_why::blank ? blank_from : result.stop_column),
      .why = why,
      .expected_from = static_cast<std::uint8_t>(
          result.expected.empty() ? 0 : result.expected.data() - item.pattern.data()),
      .expected_size = static_cast<std::uint8_t>(result.expected.size())};
}

void read_circuit_name(std::string_view line, item_reading& reading) {
  value_reading& value = reading.values[0];
  const std::optional<std::uint8_t> index = circuit_index(line);
  value.matched = index.has_value();
  value.stored = index.value_or(0);
  if (index) {
    const std::string_view name = circuit_names[*index];
    value.column = value.written_from = column_of(line.find(name));
    value.number_size = value.consumed = value.written_size = column_of(name.size());
  } else {
    // What the line names instead: its text after the label.
    const std::size_t label = std::min(line.size(), step_label(walk_step::circuit_line).size());
    std::size_t from = label;
    while (from < line.size() && is_scan_space(line[from])) {
      ++from;
    }
    std::size_t end = line.size();
    while (end > from && is_scan_space(line[end - 1])) {
      --end;
    }
    value.column = value.written_from = column_of(from);
    value.written_size = column_of(end - from);
  }
  reading.read = 1;
}

}  // namespace

item_reading read_item(std::string_view line, const item_description& item) {
  item_reading reading;
  if (item.rule == value_rule::circuit_name) {
    read_circuit_name(line, reading);
    return reading;
  }
  // One scan for all the values, or one a value; a scan begins only when
  // those before it gave their values, and their rules could take them.
  const std::size_t per_scan = item.values / item.scans;
  for (std::size_t scan = 0; scan < item.scans && !reading.unreadable; ++scan) {
    const std::size_t first = scan * per_scan;
    scan_values(line, item, item.columns[scan], first, per_scan, reading);
    for (std::uint8_t index = static_cast<std::uint8_t>(first); index < reading.read; ++index) {
      if (!store_by_rule(item, reading.values[index])) {
        reading.read = index;
        reading.unreadable = unreadable_value{.index = index,
                                              .column = reading.values[index].column,
                                              .why = unreadable_why::beyond_rule};
        break;
      }
    }
  }
  return reading;
}

void read_past_unreadable(std::string_view line, const item_description& item,
                          item_reading& reading) {
  // An item reads at most two scans (its two columns): what lies past is
  // the second scan, when the first failed.
  const std::size_t per_scan = item.scans == 2 ? item.values / 2 : 0;
  if (!reading.unreadable || reading.unreadable->index >= per_scan) {
    return;
  }
  // Read as read_item reads an item whose columns begin at the second.
  item_description second = item;
  second.columns = {item.columns[1], 0};
  second.scans = 1;
  second.values = per_scan;
  const item_reading past = read_item(line, second);
  for (std::size_t index = 0; index < past.read; ++index) {
    reading.values[per_scan + index] = past.values[index];
  }
  reading.read_past = past.read;
  if (past.unreadable) {
    reading.unreadable_past = *past.unreadable;
    reading.unreadable_past->index = static_cast<std::uint8_t>(per_scan + past.unreadable->index);
  }
}

std::string_view written_text(std::string_view line, const value_reading& value) {
  return line.substr(std::min<std::size_t>(value.written_from, line.size()), value.written_size);
}

std::string_view text_at(std::string_view line, std::size_t column) {
  const std::size_t from = std::min(column, line.size());
  return line.substr(from, token_end(line, from, line.size()) - from);
}

std::string unreadable_message(const item_description& item) {
  const std::array<std::string_view, 1> axle{axle_name(item.which)};
  return message_text(item.message, std::span(axle).first(item.which == whole_car ? 0 : 1));
}
