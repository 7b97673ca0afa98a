/*
 * Turns a filled car_setup record into the 84 bytes of a setup file, field by field at the
 * record's own offsets. stamp_fixed_bytes has to run before encode_setup, which copies the
 * signature and the fixed fields like the others and would otherwise write whatever the record
 * held there.
 */
#include "setup/car_setup.hpp"

#include <algorithm>
#include <span>

namespace {

void put(setup_bytes& bytes, std::size_t offset, std::uint8_t value) {
  bytes.at(offset) = value;
}

// Unlike the single-byte overload, this checks no range: offset plus the number of values must
// stay within the 84 bytes, as the layout's asserts ensure for the fields below.
void put(setup_bytes& bytes, std::size_t offset, std::span<const std::uint8_t> values) {
  std::copy(values.begin(), values.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

void stamp_fixed_bytes(car_setup& setup) {
  // Each fixed byte is a byte field of its own in the record, at the file's
  // offset (the layout's checks in car_setup.hpp): written through the
  // record's bytes, it lands in its field whatever the host's order of the
  // words around it.
  auto* const bytes = reinterpret_cast<unsigned char*>(&setup);
  // The table has one entry per byte, so the three bytes of fixed_44 are stamped separately, at
  // offsets 44, 45 and 46.
  for (const fixed_byte& fixed : fixed_bytes) {
    bytes[fixed.offset] = fixed.value;
  }
}

setup_bytes encode_setup(const car_setup& s) {
  setup_bytes image{};
  put(image, offsetof(car_setup, signature), s.signature);
  put(image, offsetof(car_setup, circuit), s.circuit);
  put(image, offsetof(car_setup, unused_6), s.unused_6);
  put(image, offsetof(car_setup, front_wing), s.front_wing);
  put(image, offsetof(car_setup, rear_wing), s.rear_wing);
  put(image, offsetof(car_setup, gears), s.gears);
  put(image, offsetof(car_setup, fixed_40), s.fixed_40);
  put(image, offsetof(car_setup, brake), s.brake);
  put(image, offsetof(car_setup, fixed_42), s.fixed_42);
  put(image, offsetof(car_setup, fixed_43), s.fixed_43);
  put(image, offsetof(car_setup, fixed_44), s.fixed_44);
  put(image, offsetof(car_setup, unused_47), s.unused_47);
  put(image, offsetof(car_setup, rear_packers), s.rear_packers);
  put(image, offsetof(car_setup, front_packers), s.front_packers);
  put(image, offsetof(car_setup, rear_fast_bump), s.rear_fast_bump);
  put(image, offsetof(car_setup, front_fast_bump), s.front_fast_bump);
  put(image, offsetof(car_setup, rear_fast_rebound), s.rear_fast_rebound);
  put(image, offsetof(car_setup, front_fast_rebound), s.front_fast_rebound);
  put(image, offsetof(car_setup, rear_slow_bump), s.rear_slow_bump);
  put(image, offsetof(car_setup, front_slow_bump), s.front_slow_bump);
  put(image, offsetof(car_setup, rear_slow_rebound), s.rear_slow_rebound);
  put(image, offsetof(car_setup, front_slow_rebound), s.front_slow_rebound);
  put(image, offsetof(car_setup, rear_spring_rate), s.rear_spring_rate);
  put(image, offsetof(car_setup, front_spring_rate), s.front_spring_rate);
  put(image, offsetof(car_setup, rear_ride_height), s.rear_ride_height);
  put(image, offsetof(car_setup, front_ride_height), s.front_ride_height);
  // Words go low byte first: a rear_anti_roll of 0x1234 puts 0x34 at offset 76 and 0x12 at 77.
  put_word(image, offsetof(car_setup, rear_anti_roll), s.rear_anti_roll);
  put_word(image, offsetof(car_setup, front_anti_roll), s.front_anti_roll);
  // The sums are copied as the record holds them, not computed here; add_checksum later overwrites
  // these four bytes in the file.
  put_word(image, offsetof(car_setup, byte_sum), s.byte_sum);
  put_word(image, offsetof(car_setup, rotating_sum), s.rotating_sum);
  return image;
}
