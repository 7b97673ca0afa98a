#pragma once

#include <cstddef>
#include <string_view>

// What the bulk skip (reader/read_skip.hpp) must give, found one read at a
// time by the read rule and nothing cleverer: a read runs through the next
// line feed or stops at `read_length` characters, and the skip stops at a
// read that begins with `first` or that the text does not hold whole.
inline std::size_t skip_read_by_read(std::string_view text, char first, std::size_t read_length) {
  std::size_t read = 0;
  while (read < text.size() && text[read] != first) {
    const std::string_view rest = text.substr(read, read_length);
    if (const std::size_t feed = rest.find('\n'); feed != std::string_view::npos) {
      read += feed + 1;
    } else if (rest.size() == read_length) {
      read += read_length;
    } else {
      break;  // a read that the text does not hold whole
    }
  }
  return read;
}
