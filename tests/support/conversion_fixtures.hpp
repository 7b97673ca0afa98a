#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "setup/car_setup.hpp"

struct placed {
  std::size_t column;
  std::string_view text;
};

// A sheet line with each text at its column (in column order), spaces
// between, ending as a line of a DOS sheet does.
inline std::string sheet_line(std::initializer_list<placed> texts) {
  std::string line;
  for (const auto& [column, text] : texts) {
    if (line.size() > column) {
      ADD_FAILURE() << "text overlaps column " << column;
    }
    line.resize(column, ' ');
    line += text;
  }
  return line + "\r\n";
}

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
