#pragma once

#include <cstddef>
#include <string_view>

// The rule of the bulk skip (reader/read_skip.hpp), apart from the finding
// of line feeds (reader/read_skip.cpp). The finder hands every line feed of
// the text, in order, to passes_line_feed until it answers false, and then
// returns `read`; or, after the last line feed, returns
// past_the_last_line_feed.
struct read_walk {
  std::string_view text;
  char first;
  std::size_t read_length;
  std::size_t read = 0;  // the start of the first read not yet passed over
};

// Whether the text begins with a read that stops the skip at once.
inline bool stops_at_the_start(const read_walk& walk) {
  return walk.text.empty() || walk.text.front() == walk.first;
}

// Takes the line feed at `at`: false when the skip stops before it or at the
// read after it, which `walk.read` then gives.
inline bool passes_line_feed(read_walk& walk, std::size_t at) {
  // A line longer than a read holds more reads, one every read_length
  // characters up to its line feed.
  while (at - walk.read >= walk.read_length) {
    walk.read += walk.read_length;
    if (walk.text[walk.read] == walk.first) {
      return false;
    }
  }
  walk.read = at + 1;
  return walk.read < walk.text.size() && walk.text[walk.read] != walk.first;
}

// With no line feed after `walk.read`: the full-length reads up to the end
// are whole, and the skip stops after them or at one that begins with
// `first`.
inline std::size_t past_the_last_line_feed(read_walk& walk) {
  const std::size_t size = walk.text.size();
  while (size - walk.read >= walk.read_length) {
    walk.read += walk.read_length;
    if (walk.read == size || walk.text[walk.read] == walk.first) {
      break;
    }
  }
  return walk.read;
}
