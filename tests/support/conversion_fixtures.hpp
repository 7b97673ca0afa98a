#pragma once

#include <bit>

#include "setup/car_setup.hpp"
#include "support/sheet_line.hpp"

// A record whose every byte is marked, so that a test sees exactly which
// bytes a conversion wrote.
inline car_setup marked_setup() {
  setup_bytes bytes;
  bytes.fill(0xA5);
  return std::bit_cast<car_setup>(bytes);
}

inline setup_bytes bytes_of(const car_setup& setup) {
  return std::bit_cast<setup_bytes>(setup);
}
