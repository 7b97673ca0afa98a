#pragma once

#include <cstddef>
#include <string_view>

#include "reader/read_skip.hpp"

// What the bulk skips (reader/read_skip.hpp) must give, found one read at a
// time by the read rule and nothing cleverer: a read runs through the next
// line feed or stops at `read_length` characters, and the skip stops at a
// read that `stops` (given the text and the read's start and characters), or
// that the text does not hold whole.
template <class Stops>
reads_passed reads_passed_one_by_one(std::string_view text, std::size_t read_length,
                                     const Stops& stops) {
  reads_passed passed;
  std::size_t& read = passed.size;
  while (read < text.size()) {
    std::string_view rest = text.substr(read, read_length);
    const std::size_t feed = rest.find('\n');
    if (feed == std::string_view::npos && rest.size() < read_length) {
      break;  // a read that the text does not hold whole
    }
    rest = rest.substr(0, feed == std::string_view::npos ? read_length : feed + 1);
    if (stops(text, read, rest)) {
      break;
    }
    read += rest.size();
    if (rest.back() == '\n') {
      ++passed.line_feeds;
      passed.after_last_feed = read;
    }
  }
  return passed;
}

// The skip of reads_to_skip: the reads that begin with `first` stop it.
inline std::size_t skip_read_by_read(std::string_view text, char first, std::size_t read_length) {
  return reads_passed_one_by_one(text, read_length,
                                 [&](std::string_view, std::size_t, std::string_view read) {
                                   return read.front() == first;
                                 })
      .size;
}

// Whether `filter` shows the read `read`, which begins at `start` in `text`:
// it begins loosely with a label, or holds a carriage return that an
// after_return character follows in the text.
inline bool shown_by(const read_filter& filter, std::string_view text, std::size_t start,
                     std::string_view read) {
  for (std::size_t at = 0; at < read.size(); ++at) {
    const std::size_t next = start + at + 1;
    if (read[at] == '\r' && next < text.size() &&
        filter.is(text[next], read_filter::after_return)) {
      return true;
    }
  }
  return begins_loosely(filter, read);
}

// The skip of unshown_reads_to_skip.
inline reads_passed unshown_read_by_read(std::string_view text, char first,
                                         const read_filter& shown, std::size_t read_length) {
  return reads_passed_one_by_one(
      text, read_length, [&](std::string_view whole, std::size_t start, std::string_view read) {
        return read.front() == first || shown_by(shown, whole, start, read);
      });
}

// A filter that shows every read: a label of no characters begins each.
inline read_filter showing_every_read() {
  read_filter filter;
  filter.add_label("");
  return filter;
}
