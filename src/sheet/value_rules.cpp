#include "sheet/value_rules.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "sheet/tables.hpp"

namespace {

const std::array<std::int16_t, 11>& anti_roll_table(value_rule rule) {
  return rule == value_rule::front_anti_roll_index ? front_anti_roll_table : rear_anti_roll_table;
}

// The brake's byte counts steps of an eighth above 50.
constexpr double brake_floor = 50.0;
constexpr double brake_step = 0.125;

// 50 and `eighths` eighths, in as few decimals as it needs.
std::string brake_text(unsigned eighths) {
  std::string text = std::to_string(50 + eighths / 8);
  if (const unsigned fraction = eighths % 8; fraction != 0) {
    std::string thousandths = std::to_string(fraction * 125);
    thousandths.insert(0, 3 - thousandths.size(), '0');
    thousandths.erase(thousandths.find_last_not_of('0') + 1);
    text += "." + thousandths;
  }
  return text;
}

// The highest value a wing's two characters write, and the lowest byte a
// negative one gives ("-9").
constexpr unsigned highest_two_characters = 99;
constexpr unsigned lowest_negative_two_characters = 256 - 9;

// The highest stored value whose sheet text the file keeps as written.
constexpr unsigned highest_kept(value_rule rule) {
  return rule == value_rule::two_characters ? highest_two_characters : 255;
}

}  // namespace

std::optional<std::uint8_t> circuit_index(std::string_view line) {
  // No early exit: when the line names several circuits, the last in the
  // table wins.
  std::optional<std::uint8_t> found;
  for (std::size_t index = 0; index < circuit_names.size(); ++index) {
    if (line.find(circuit_names[index]) != std::string_view::npos) {
      found = static_cast<std::uint8_t>(index);
    }
  }
  return found;
}

std::optional<std::uint8_t> brake_byte(float brake) {
  if (brake <= brake_floor) {
    return 0;
  }
  // Steps of 0.125 above 50, worked out in double on the single-precision
  // value, so a sheet value that single precision rounds onto a step counts
  // that step.
  const double steps = (brake - brake_floor) / brake_step;
  // Beyond 64 bits the truncation would be undefined.
  if (!(steps < 0x1p63)) {
    return std::nullopt;
  }
  return low_byte_of(static_cast<long long>(steps));
}

std::optional<std::uint16_t> anti_roll_index(std::int16_t stiffness, value_rule rule) {
  const std::array<std::int16_t, 11>& table = anti_roll_table(rule);
  std::optional<std::uint16_t> found;
  for (std::size_t index = 0; index < table.size(); ++index) {
    if (table[index] == stiffness) {
      found = static_cast<std::uint16_t>(index);
    }
  }
  return found;
}

std::uint8_t spring_rate_byte(std::int16_t rate) {
  return low_byte_of(rate / 10);
}

std::optional<std::uint8_t> ride_height_byte(float height) {
  // Beyond 64 bits the truncation would be undefined.
  if (!(height >= -0x1p63f && height < 0x1p63f)) {
    return std::nullopt;
  }
  // The sheet's fraction is dropped before the doubling.
  const std::uint8_t whole = low_byte_of(static_cast<long long>(height));
  return low_byte_of(static_cast<long long>(whole / 0.5));
}

unsigned nearest_writable(value_rule rule, unsigned stored) {
  switch (rule) {
    case value_rule::circuit_name:
      return std::min<unsigned>(stored, circuit_names.size() - 1);
    case value_rule::two_characters:
      if (stored > highest_two_characters && stored < lowest_negative_two_characters) {
        // Halfway, the lower one.
        return stored - highest_two_characters <= lowest_negative_two_characters - stored
                   ? highest_two_characters
                   : lowest_negative_two_characters;
      }
      return stored;
    case value_rule::front_anti_roll_index:
    case value_rule::rear_anti_roll_index:
      return std::min(stored, static_cast<unsigned>(anti_roll_table(rule).size() - 1));
    case value_rule::half_millimetres:
      // Only even bytes come of a doubling; the odd one's lower neighbour.
      return stored & ~1u;
    case value_rule::low_byte:
    case value_rule::brake_eighths:
    case value_rule::tens:
      return stored;
  }
  return stored;
}

std::string sheet_text(value_rule rule, unsigned stored) {
  const unsigned value = nearest_writable(rule, stored);
  switch (rule) {
    case value_rule::circuit_name:
      return std::string(circuit_names[value]);
    case value_rule::two_characters:
      return std::to_string(value <= highest_two_characters ? static_cast<int>(value)
                                                            : static_cast<int>(value) - 256);
    case value_rule::brake_eighths:
      return brake_text(value);
    case value_rule::front_anti_roll_index:
    case value_rule::rear_anti_roll_index:
    case value_rule::tens:
    case value_rule::half_millimetres:
    case value_rule::low_byte:
      break;
  }
  // Every other rule's values are whole numbers.
  return std::to_string(static_cast<long long>(meant_number(rule, value)));
}

std::string stored_meaning(value_rule rule, unsigned stored) {
  // A byte kept as it stands means itself, whatever text writes it.
  const bool itself = rule == value_rule::two_characters || rule == value_rule::low_byte;
  return itself ? std::to_string(stored) : sheet_text(rule, stored);
}

bool text_kept_as_written(value_rule rule, unsigned stored) {
  return nearest_writable(rule, stored) <= highest_kept(rule);
}

std::string kept_range(value_rule rule) {
  return sheet_text(rule, 0) + " to " + sheet_text(rule, highest_kept(rule));
}

double meant_number(value_rule rule, unsigned stored) {
  const unsigned value = nearest_writable(rule, stored);
  switch (rule) {
    case value_rule::two_characters:
    case value_rule::low_byte:
      return stored;
    case value_rule::brake_eighths:
      return brake_floor + value * brake_step;
    case value_rule::front_anti_roll_index:
    case value_rule::rear_anti_roll_index:
      return anti_roll_table(rule)[value];
    case value_rule::tens:
      return value * 10.0;
    case value_rule::half_millimetres:
      return value / 2.0;
    case value_rule::circuit_name:
      break;
  }
  return value;
}

kept_numbers kept_bounds(value_rule rule) {
  return {.lowest = meant_number(rule, 0), .highest = meant_number(rule, highest_kept(rule))};
}

std::optional<unsigned> next_kept_stored(value_rule rule, unsigned stored) {
  const double meant = meant_number(rule, stored);
  for (unsigned next = stored + 1; next <= highest_kept(rule); ++next) {
    if (meant_number(rule, next) > meant) {
      return next;
    }
  }
  return std::nullopt;
}
