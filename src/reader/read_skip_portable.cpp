#include "reader/read_skip.hpp"
#include "reader/read_skip_rule.hpp"

// The C library's memchr is tuned for each processor, and a line is long
// enough that one call per line costs little beside the bytes it passes.
std::size_t reads_to_skip(std::string_view text, char first, std::size_t read_length) {
  read_walk walk{.text = text, .first = first, .read_length = read_length};
  if (stops_at_the_start(walk)) {
    return 0;
  }
  for (std::size_t feed = find_line_feed(text, 0); feed < text.size();
       feed = find_line_feed(text, walk.read)) {
    if (!passes_line_feed(walk, feed)) {
      return walk.read;
    }
  }
  return past_the_last_line_feed(walk);
}
