/*
 * Checks the byte layout of an encoded setup and the two running sums that end it. The layout
 * tests fill a `car_setup`, pass it through `encode_setup` and compare the whole array, so a byte
 * out of place shows wherever it lands. The sum tests give `checksum_of` and `add_to_checksum`
 * known bytes. A record is summed over its first `checksum_offset` bytes, which leaves the sums
 * themselves out.
 */
#include "setup/car_setup.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <string_view>

#include "setup/checksum.hpp"

namespace {

std::uint8_t at(std::size_t offset) {
  return static_cast<std::uint8_t>(offset);
}

axle_pair pair_at(std::size_t offset) {
  return {at(offset), at(offset + 1)};
}

// A word whose bytes in the file are `offset`, `offset + 1`: low byte first.
file_word word_at(std::size_t offset) {
  return {at(offset), at(offset + 1)};
}

}  // namespace

// Every field holds its own file offsets, so the encoded file must count 0 to 83.
TEST(CarSetup, EveryFieldLandsAtItsOffset) {
  car_setup s;
  s.signature = {0, 1, 2, 3, 4};
  s.circuit = 5;
  std::iota(s.unused_6.begin(), s.unused_6.end(), std::uint8_t{6});
  s.front_wing = 32;
  s.rear_wing = 33;
  std::iota(s.gears.begin(), s.gears.end(), std::uint8_t{34});
  s.fixed_40 = 40;
  s.brake = 41;
  s.fixed_42 = 42;
  s.fixed_43 = 43;
  s.fixed_44 = {44, 45, 46};
  s.unused_47 = 47;
  s.rear_packers = pair_at(48);
  s.front_packers = pair_at(50);
  s.rear_fast_bump = pair_at(52);
  s.front_fast_bump = pair_at(54);
  s.rear_fast_rebound = pair_at(56);
  s.front_fast_rebound = pair_at(58);
  s.rear_slow_bump = pair_at(60);
  s.front_slow_bump = pair_at(62);
  s.rear_slow_rebound = pair_at(64);
  s.front_slow_rebound = pair_at(66);
  s.rear_spring_rate = pair_at(68);
  s.front_spring_rate = pair_at(70);
  s.rear_ride_height = pair_at(72);
  s.front_ride_height = pair_at(74);
  s.rear_anti_roll = word_at(76);
  s.front_anti_roll = word_at(78);
  // `encode_setup` copies the two sums as it finds them and does not work them out, so 80 to 83
  // can be expected here.
  s.byte_sum = word_at(80);
  s.rotating_sum = word_at(82);

  setup_bytes expected{};
  std::iota(expected.begin(), expected.end(), std::uint8_t{0});
  EXPECT_EQ(encode_setup(s), expected);
}

TEST(CarSetup, FixedBytesAndSignature) {
  car_setup s{};
  stamp_fixed_bytes(s);
  const setup_bytes bytes = encode_setup(s);
  setup_bytes expected{};
  // Only the first entry names `std::pair`; it settles the element type for the braced ones.
  // Offsets not listed, such as 42, 47 and the sums at 80 to 83, must stay zero.
  for (const auto& [offset, value] : {std::pair{0, 0xBE},
                                      {1, 0xA1},
                                      {2, 0x3D},
                                      {3, 0x85},
                                      {4, 0x03},
                                      {40, 0x02},
                                      {43, 0x80},
                                      {44, 0x6E},
                                      {45, 0x6E},
                                      {46, 0x6E}}) {
    expected[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value);
  }
  EXPECT_EQ(bytes, expected);
}

TEST(Checksum, SumsAndRotates) {
  constexpr std::string_view abc = "abc";
  const setup_checksum sum =
      checksum_of({reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()});
  EXPECT_EQ(sum.byte_sum, 0x0126);
  // Each step rotates left by three bits, then adds the byte: 0x61, then 0x308 + 0x62 = 0x36A,
  // then 0x1B50 + 0x63 = 0x1BB3.
  EXPECT_EQ(sum.rotating_sum, 0x1BB3);

  // Both words wrap at 16 bits; the rotation carries the top three bits round.
  setup_checksum wrapped{.byte_sum = 0xFFFF, .rotating_sum = 0xE001};
  add_to_checksum(wrapped, 0x01);
  EXPECT_EQ(wrapped.byte_sum, 0x0000);
  EXPECT_EQ(wrapped.rotating_sum, 0x000F + 0x0001);
}

TEST(Checksum, OfTheEmptyRecord) {
  car_setup s{};
  stamp_fixed_bytes(s);
  const setup_bytes bytes = encode_setup(s);
  const setup_checksum sum = checksum_of(std::span(bytes).first(checksum_offset));
  // The stamped bytes alone make this up: 190 + 161 + 61 + 133 + 3 + 2 + 128 + 3 * 110 = 1008.
  EXPECT_EQ(sum.byte_sum, 1008);
  EXPECT_EQ(sum.rotating_sum, 26153);
}
