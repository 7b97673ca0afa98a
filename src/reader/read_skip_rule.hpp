#pragma once

#include <cstddef>
#include <string_view>

// The rule of the bulk skip (reader/read_skip.hpp), apart from the finding
// of line feeds (reader/read_skip.cpp). The finder hands every line feed of
// the text, in order, to passes_line_feed until it answers false, and then
// returns `read`; or, after the last line feed, returns
// past_the_last_line_feed. `stops(text, read)` tells whether the read that
// begins at `read` stops the skip; a finder that also looks inside the reads
// sets `stop_inside`, to stop at the read that holds that character.
struct read_walk {
  std::string_view text;
  std::size_t read_length;
  std::size_t read = 0;  // the start of the first read not yet passed over
  // A character, at or after `read`, whose read stops the skip; past the
  // text while none is known.
  std::size_t stop_inside = std::string_view::npos;
  // The line feeds passed over, and where the last one ends: what a sheet
  // that counts its lines adds, without a second pass over the text.
  std::size_t line_feeds = 0;
  std::size_t after_last_feed = 0;
};

// Whether the text begins with a read that stops the skip at once.
template <class Stops>
inline bool stops_at_the_start(const read_walk& walk, const Stops& stops) {
  return walk.text.empty() || stops(walk.text, 0);
}

// Takes the line feed at `at`: false when the skip stops before it or at the
// read after it, which `walk.read` then gives.
template <class Stops>
inline bool passes_line_feed(read_walk& walk, std::size_t at, const Stops& stops) {
  // A line longer than a read holds more reads, one every read_length
  // characters up to its line feed.
  while (at - walk.read >= walk.read_length) {
    if (walk.stop_inside - walk.read < walk.read_length) {
      return false;
    }
    walk.read += walk.read_length;
    if (stops(walk.text, walk.read)) {
      return false;
    }
  }
  if (walk.stop_inside <= at) {
    return false;
  }
  walk.read = at + 1;
  ++walk.line_feeds;
  walk.after_last_feed = walk.read;
  return walk.read < walk.text.size() && !stops(walk.text, walk.read);
}

// With no line feed after `walk.read`: the full-length reads up to the end
// are whole, and the skip stops after them or at one that stops it.
template <class Stops>
inline std::size_t past_the_last_line_feed(read_walk& walk, const Stops& stops) {
  const std::size_t size = walk.text.size();
  while (size - walk.read >= walk.read_length) {
    if (walk.stop_inside - walk.read < walk.read_length) {
      break;
    }
    walk.read += walk.read_length;
    if (walk.read == size || stops(walk.text, walk.read)) {
      break;
    }
  }
  return walk.read;
}
