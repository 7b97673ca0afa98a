#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// A search for a label looks at the first character of every read, and
// most reads of a long sheet are not the one it wants. This finds, in
// `text`, whose first character begins a read, how many characters of whole
// reads can be passed over at once: it stops at the first read that begins
// with `first`, or that `text` does not hold whole (no line feed, and fewer
// than `read_length` characters left), or at the end of `text`. What it
// passes over is exactly what reading line by line would have rejected.
// `read_length` is at least 1.
std::size_t reads_to_skip(std::string_view text, char first, std::size_t read_length);

// Which of the reads a label search passes over a check wants to see: the
// few that could be a slip for a label, told by a look at their first
// characters, so that the rest can still be passed over in bulk. A read is
// shown when
// - it begins loosely with one of `labels`: with each of the label's
//   characters other than spaces, in either case, in turn, any leading
//   characters before and between them; or
// - it holds a carriage return that is followed, in the text, by an
//   `after_return` character.
// A line feed is never a leading character, and never matches one of a
// label's: a read ends there.
struct read_filter {
  // `beginning` is every character that a label's first one may be, which
  // rules out most reads at a glance.
  enum character_class : std::uint8_t { leading = 1, beginning = 2, after_return = 4 };
  std::array<std::uint8_t, 256> classes{};

  // A label's characters other than spaces, each in lower and upper case.
  struct loose_label {
    std::array<std::array<char, 2>, 24> characters{};
    std::size_t size = 0;
  };
  std::array<loose_label, 4> labels{};
  std::size_t label_count = 0;
  bool every_read = false;  // a label of no characters begins each

  // Whether `c` is of one of the classes `wanted` (their bits ORed).
  constexpr bool is(char c, std::uint8_t wanted) const {
    return (classes[static_cast<unsigned char>(c)] & wanted) != 0;
  }
  // A line feed is never leading.
  constexpr void add(char c, character_class to) {
    if (c != '\n' || to != leading) {
      classes[static_cast<unsigned char>(c)] |= to;
    }
  }
  // Adds a label, once the leading characters are added. A label too long
  // for its place is looked for by its start. One that holds a line feed or
  // a leading character other than a space, or one label too many, shows
  // every read: each loosely begins with a label of no characters.
  constexpr void add_label(std::string_view label) {
    loose_label added;
    bool loose = label_count < labels.size();
    for (const char c : label) {
      if (c == '\n' || (c != ' ' && is(c, leading))) {
        loose = false;
      } else if (c != ' ' && added.size < added.characters.size()) {
        const auto lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        const auto upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        added.characters[added.size++] = {lower, upper};
      }
    }
    if (!loose) {
      added = {};
    }
    label_count = label_count < labels.size() ? label_count + 1 : label_count;
    labels[label_count - 1] = added;
    every_read = every_read || added.size == 0;
    for (std::size_t code = 0; code < classes.size(); ++code) {
      const auto c = static_cast<char>(code);
      if (every_read || c == added.characters[0][0] || c == added.characters[0][1]) {
        classes[code] |= beginning;
      }
    }
  }
};

// Whether `read`, from its first character on (the rest of the text after
// it may follow), begins loosely with one of the filter's labels.
bool begins_loosely(const read_filter& filter, std::string_view read);

// What unshown_reads_to_skip passes over: its characters, their line feeds,
// and where the last of those ends (0 for none).
struct reads_passed {
  std::size_t size = 0;
  std::size_t line_feeds = 0;
  std::size_t after_last_feed = 0;
};

// reads_to_skip, which also stops at each read that `shown` shows.
reads_passed unshown_reads_to_skip(std::string_view text, char first, const read_filter& shown,
                                   std::size_t read_length);
