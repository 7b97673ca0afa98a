/*
 * Turns the setup record into its file bytes and back by copying memory, and stamps the fixed
 * bytes by offset through such a round trip.
 */
#include "setup/car_setup.hpp"

#include <cstring>

setup_bytes encode_setup(const car_setup& setup) {
  setup_bytes bytes{};
  std::memcpy(bytes.data(), &setup, sizeof setup);
  return bytes;
}

car_setup record_of(const setup_bytes& bytes) {
  car_setup setup{};
  std::memcpy(&setup, bytes.data(), sizeof setup);
  return setup;
}

void stamp_fixed_bytes(car_setup& setup) {
  setup_bytes bytes = encode_setup(setup);
  for (const fixed_byte& fixed : fixed_bytes) {
    bytes[fixed.offset] = fixed.value;
  }
  setup = record_of(bytes);
}
