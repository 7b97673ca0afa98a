#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

// The rule of the bulk skip (reader/read_skip.hpp), kept once for each way
// of finding line feeds. The finder hands every line feed of `text`, in
// order, to passes_line_feed until it answers false, and then returns
// `read`; or, at the last line feed, returns past_the_last_line_feed().
class read_walk {
 public:
  read_walk(std::string_view text, char first, std::size_t read_length)
      : bytes_(text.data()), size_(text.size()), first_(first), read_length_(read_length) {}

  // Whether `text` begins with a read that stops the skip at once.
  bool stops_at_the_start() const { return size_ == 0 || bytes_[0] == first_; }

  // Takes the line feed at `at`: false when the skip stops before it or at
  // the read after it, which `read` then gives.
  bool passes_line_feed(std::size_t at) {
    // A line longer than a read holds more reads, one every read_length
    // characters up to its line feed.
    while (at - read >= read_length_) {
      read += read_length_;
      if (bytes_[read] == first_) {
        return false;
      }
    }
    read = at + 1;
    return read < size_ && bytes_[read] != first_;
  }

  // With no line feed after `read`: the full-length reads up to the end are
  // whole, and the skip stops after them or at one that begins with `first`.
  std::size_t past_the_last_line_feed() {
    while (size_ - read >= read_length_) {
      read += read_length_;
      if (read == size_ || bytes_[read] == first_) {
        break;
      }
    }
    return read;
  }

  std::size_t read = 0;  // the start of the first read not yet passed over

 private:
  const char* bytes_;
  std::size_t size_;
  char first_;
  std::size_t read_length_;
};

// Where the first line feed at or after `from` lies in `text`, or
// text.size() when there is none.
inline std::size_t find_line_feed(std::string_view text, std::size_t from) {
  const void* feed = std::memchr(text.data() + from, '\n', text.size() - from);
  return feed == nullptr ? text.size()
                         : static_cast<std::size_t>(static_cast<const char*>(feed) - text.data());
}
