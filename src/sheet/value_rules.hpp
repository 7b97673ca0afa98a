#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sheet/items.hpp"

// The rules between a sheet's values and the setup file's bytes, one plain
// function each way. A "stored" value is a byte, or the word of an anti-roll
// index.

// Sheet to file. A number kept by its low byte: -1 gives 255, 300 gives 44.
constexpr std::uint8_t low_byte_of(long long value) {
  return static_cast<std::uint8_t>(value);
}

// The index of the last circuit of the list that the line names, or none.
std::optional<std::uint8_t> circuit_index(std::string_view line);

// Eighths above 50, by their low byte; none where the count would not fit
// the 64-bit integer it is truncated to.
std::optional<std::uint8_t> brake_byte(float brake);

// The index of `stiffness` in the axle's table, or none for a stiffness the
// table does not offer.
std::optional<std::uint16_t> anti_roll_index(std::int16_t stiffness, value_rule rule);

// Tens, the remainder dropped: -15 gives -1, stored 255.
std::uint8_t spring_rate_byte(std::int16_t rate);

// The whole millimetres, doubled: 25.5 gives 50. None where the height would
// not fit the 64-bit integer it is truncated to.
std::optional<std::uint8_t> ride_height_byte(float height);

// File to sheet. The value nearest `stored` that some sheet text gives (the
// value itself when one does), and that text, as the sheet's values read in
// the item's units: "56.5" for a brake of 52, "-9" for a wing of 247.
unsigned nearest_writable(value_rule rule, unsigned stored);
std::string sheet_text(value_rule rule, unsigned stored);

// Whether the file keeps the sheet text of `stored` as written, so that the
// check leaves it unmarked. A wing byte of 247 to 255 is written "-9" to
// "-1", which give the byte back but which a wing does not keep.
bool text_kept_as_written(value_rule rule, unsigned stored);

// What a stored value means in the sheet's units, as listings show it: the
// sheet text, except that a byte is shown as the byte (a wing of 247 is 247).
std::string stored_meaning(value_rule rule, unsigned stored);

// The values that the file keeps as written, as the sheet writes them:
// "0 to 255", "50 to 81.875".
std::string kept_range(value_rule rule);

// The number a stored value means, as stored_meaning shows it: the sheet's
// units for a rule of steps or a table (a brake byte of 52 means 56.5), the
// byte itself for one kept by its low byte. A circuit's is its index.
double meant_number(value_rule rule, unsigned stored);

// The lowest and highest numbers whose text the file keeps as written.
struct kept_numbers {
  double lowest = 0;
  double highest = 0;
};
kept_numbers kept_bounds(value_rule rule);

// The next stored value above `stored` whose meaning is higher, among those
// whose text the file keeps, if any: 135 (1350) for a spring rate byte of 134.
std::optional<unsigned> next_kept_stored(value_rule rule, unsigned stored);
