#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

// The setup file's record: 84 bytes, fields in file order, no gaps. The
// walk fills it; the writer stamps the fixed bytes and writes it. Every
// field is a byte or an array of bytes, the words too, so the record's
// memory is the file's bytes on every host: encode_setup only copies it.

// A per-axle field: byte 0 from the sheet's first value column, byte 1 from
// its second.
using axle_pair = std::array<std::uint8_t, 2>;

// A word of the file: its low byte first, whatever the host's order.
using file_word = std::array<std::uint8_t, 2>;

struct car_setup {
  std::array<std::uint8_t, 5> signature{};
  std::uint8_t circuit{};
  std::array<std::uint8_t, 26> unused_6{};
  std::uint8_t front_wing{};
  std::uint8_t rear_wing{};
  std::array<std::uint8_t, 6> gears{};
  std::uint8_t fixed_40{};
  std::uint8_t brake{};
  std::uint8_t fixed_42{};
  std::uint8_t fixed_43{};
  std::array<std::uint8_t, 3> fixed_44{};
  std::uint8_t unused_47{};
  // Rear before front in every pair, although the sheet gives the front first.
  axle_pair rear_packers{};
  axle_pair front_packers{};
  axle_pair rear_fast_bump{};
  axle_pair front_fast_bump{};
  axle_pair rear_fast_rebound{};
  axle_pair front_fast_rebound{};
  axle_pair rear_slow_bump{};
  axle_pair front_slow_bump{};
  axle_pair rear_slow_rebound{};
  axle_pair front_slow_rebound{};
  axle_pair rear_spring_rate{};
  axle_pair front_spring_rate{};
  axle_pair rear_ride_height{};
  axle_pair front_ride_height{};
  file_word rear_anti_roll{};
  file_word front_anti_roll{};
  file_word byte_sum{};
  file_word rotating_sum{};
};

inline constexpr std::size_t setup_file_size = 84;
// The checksum covers everything before its own two words.
inline constexpr std::size_t checksum_offset = 80;

using setup_bytes = std::array<std::uint8_t, setup_file_size>;

// The record's memory is the file's bytes: encode_setup relies on it. Bytes
// need no alignment, so no host puts padding between the fields or after
// them, and the offsets below are the file's.
static_assert(std::is_trivially_copyable_v<car_setup>);
static_assert(std::has_unique_object_representations_v<car_setup>);
static_assert(alignof(car_setup) == 1);
static_assert(sizeof(car_setup) == setup_file_size);
static_assert(offsetof(car_setup, circuit) == 5);
static_assert(offsetof(car_setup, unused_6) == 6);
static_assert(offsetof(car_setup, front_wing) == 32);
static_assert(offsetof(car_setup, rear_wing) == 33);
static_assert(offsetof(car_setup, gears) == 34);
static_assert(offsetof(car_setup, fixed_40) == 40);
static_assert(offsetof(car_setup, brake) == 41);
static_assert(offsetof(car_setup, fixed_42) == 42);
static_assert(offsetof(car_setup, fixed_43) == 43);
static_assert(offsetof(car_setup, fixed_44) == 44);
static_assert(offsetof(car_setup, unused_47) == 47);
static_assert(offsetof(car_setup, rear_packers) == 48);
static_assert(offsetof(car_setup, front_packers) == 50);
static_assert(offsetof(car_setup, rear_fast_bump) == 52);
static_assert(offsetof(car_setup, front_fast_bump) == 54);
static_assert(offsetof(car_setup, rear_fast_rebound) == 56);
static_assert(offsetof(car_setup, front_fast_rebound) == 58);
static_assert(offsetof(car_setup, rear_slow_bump) == 60);
static_assert(offsetof(car_setup, front_slow_bump) == 62);
static_assert(offsetof(car_setup, rear_slow_rebound) == 64);
static_assert(offsetof(car_setup, front_slow_rebound) == 66);
static_assert(offsetof(car_setup, rear_spring_rate) == 68);
static_assert(offsetof(car_setup, front_spring_rate) == 70);
static_assert(offsetof(car_setup, rear_ride_height) == 72);
static_assert(offsetof(car_setup, front_ride_height) == 74);
static_assert(offsetof(car_setup, rear_anti_roll) == 76);
static_assert(offsetof(car_setup, front_anti_roll) == 78);
static_assert(offsetof(car_setup, byte_sum) == checksum_offset);
static_assert(offsetof(car_setup, rotating_sum) == 82);

// The five bytes every setup file begins with; a file given to --decode,
// or to the page, is taken for a setup file by them.
inline constexpr std::size_t signature_size = 5;
inline constexpr std::array<std::uint8_t, signature_size> setup_signature{0xBE, 0xA1, 0x3D, 0x85,
                                                                          0x03};

// The bytes every setup file carries, whatever the sheet, each a one-byte
// field of the record at the same offset: the signature first, then the
// fixed bytes among the settings. The writer stamps them; a file decoded
// must begin with the signature, and the sheet cannot change the others.
struct fixed_byte {
  std::size_t offset;
  std::uint8_t value;
};
inline constexpr std::array<fixed_byte, 11> fixed_bytes{{
    {offsetof(car_setup, signature), setup_signature[0]},
    {offsetof(car_setup, signature) + 1, setup_signature[1]},
    {offsetof(car_setup, signature) + 2, setup_signature[2]},
    {offsetof(car_setup, signature) + 3, setup_signature[3]},
    {offsetof(car_setup, signature) + 4, setup_signature[4]},
    {offsetof(car_setup, fixed_40), 2},
    {offsetof(car_setup, fixed_42), 0},
    {offsetof(car_setup, fixed_43), 0x80},
    {offsetof(car_setup, fixed_44), 0x6E},
    {offsetof(car_setup, fixed_44) + 1, 0x6E},
    {offsetof(car_setup, fixed_44) + 2, 0x6E},
}};
static_assert(sizeof(car_setup::signature) == signature_size);
static_assert(sizeof(car_setup::fixed_44) == 3);

// Whether the byte at `offset` is one every file carries.
constexpr bool is_fixed_byte(std::size_t offset) {
  return std::any_of(fixed_bytes.begin(), fixed_bytes.end(),
                     [offset](const fixed_byte& fixed) { return fixed.offset == offset; });
}

// A word of the file, low byte first whatever the host's order.
constexpr std::uint16_t word_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8u));
}
constexpr void put_word(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t word) {
  bytes[offset] = static_cast<std::uint8_t>(word & 0xFFu);
  bytes[offset + 1] = static_cast<std::uint8_t>(word >> 8u);
}

// The record as the file's 84 bytes, and the record of a file's bytes: a
// copy of its memory either way.
setup_bytes encode_setup(const car_setup& setup);
car_setup record_of(const setup_bytes& bytes);

// Stores the signature and the bytes every setup file carries.
void stamp_fixed_bytes(car_setup& setup);
