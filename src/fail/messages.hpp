#pragma once

#include <cstddef>
#include <string_view>

// The "%s" marks of a pattern: each stands for one detail.
constexpr std::size_t detail_marks(std::string_view pattern) {
  std::size_t marks = 0;
  for (std::size_t at = pattern.find("%s"); at != std::string_view::npos;
       at = pattern.find("%s", at + 2)) {
    ++marks;
  }
  return marks;
}

// A message's pattern, which takes `Details` details: one for each "%s". A
// pattern is made only while compiling, and one whose text has another count
// of marks does not compile, so make_message (fail.hpp), which takes exactly
// `Details` details, replaces every mark.
template <std::size_t Details>
struct message_pattern {
  std::string_view text;

  // Not explicit, so that a pattern is declared as its text.
  consteval message_pattern(const char* pattern) : text(pattern) {
    if (detail_marks(text) != Details) {
      throw "a message pattern holds one \"%s\" for each of its details";
    }
  }
};

// Every message of a run (its errors and warnings, its usage lines and the
// setup file it made), each a pattern stated once here: a "%s" stands for a
// detail (a path, a label, an axle's name, a number), which make_message
// shows by the "?" rule of shown_text (fail.hpp). make_message and fail are
// the only ways a pattern becomes a message. The manual page lists each of
// them: a test reads every pattern declared here and holds it to the page, so
// this file is the only list of them. What `vardle --check` prints, its
// listing and the reasons for each value, is in patterns of the same kind in
// sheet/check_texts.hpp.
namespace messages {

inline constexpr message_pattern<0> usage = "\nUsage: vardle htfile\n";
inline constexpr message_pattern<0> check_usage = "\nUsage: vardle --check [--json] htfile\n";
inline constexpr message_pattern<0> decode_usage = "\nUsage: vardle --decode setupfile\n";
inline constexpr message_pattern<1> created = "\nCreated %s setup file.\n";

// The sheet and its names.
inline constexpr message_pattern<1> cannot_open = "Error: Cannot open %s\n";
inline constexpr message_pattern<1> cannot_read = "Error: Cannot read %s\n";
inline constexpr message_pattern<1> no_setup_name =
    "Error: Cannot make a setup file name from %s\n";
inline constexpr message_pattern<1> would_replace_sheet =
    "Error: Setup file %s would replace the sheet\n";
inline constexpr message_pattern<1> label_missing = "Error: Cannot find \"%s\" field\n";

// A value that cannot be read; "%s" is the axle's name.
inline constexpr message_pattern<0> wings_unreadable = "Error: Unable to obtain Wing information\n";
inline constexpr message_pattern<0> gears_unreadable = "Error: Unable to obtain gear information\n";
inline constexpr message_pattern<0> brake_unreadable =
    "Error: Unable to obtain Brake information\n";
inline constexpr message_pattern<0> front_anti_roll_unreadable =
    "Error: Unable to obtain Front Anti-Roll information\n";
inline constexpr message_pattern<0> rear_anti_roll_unreadable =
    "Error: Unable to obtain Rear Anti-Roll information\n";
inline constexpr message_pattern<1> packers_unreadable =
    "Error: Unable to obtain %s Packer information\n";
inline constexpr message_pattern<1> fast_bump_unreadable =
    "Error: Unable to obtain %s Fast Bump information\n";
inline constexpr message_pattern<1> fast_rebound_unreadable =
    "Error: Unable to obtain %s Fast Rebound information\n";
inline constexpr message_pattern<1> slow_bump_unreadable =
    "Error: Unable to obtain %s Slow Bump information\n";
inline constexpr message_pattern<1> slow_rebound_unreadable =
    "Error: Unable to obtain %s Slow Rebound information\n";
inline constexpr message_pattern<1> spring_rate_unreadable =
    "Error: Unable to obtain %s Spring Rate information\n";
inline constexpr message_pattern<1> ride_height_unreadable =
    "Error: Unable to obtain %s Ride Height information\n";

// The setup file, as it is written.
inline constexpr message_pattern<1> cannot_create = "Error: Cannot create %s\n";
inline constexpr message_pattern<1> cannot_write_setup = "Error: Can't write setup to %s\n";
inline constexpr message_pattern<1> cannot_open_for_update = "Error: cannot open %s for update\n";
inline constexpr message_pattern<0> cannot_create_checksum = "Error: cannot create checksum\n";
inline constexpr message_pattern<1> seek_failed = "Error: seek failed in %s\n";
inline constexpr message_pattern<0> cannot_write_checksum = "Error: cannot write checksum\n";

// A setup file decoded, and the bytes no sheet can write: where, what the
// file holds, what the sheet gives and, where it differs, what that means;
// and a byte that only a text the check marks writes: where, what the file
// holds, that text, and what the item keeps.
inline constexpr message_pattern<1> not_84_bytes =
    "Error: %s is not a setup file: it is not 84 bytes long\n";
inline constexpr message_pattern<1> no_signature =
    "Error: %s is not a setup file: it does not begin with the signature\n";
inline constexpr message_pattern<1> checksum_mismatch =
    "Error: %s is damaged: its checksum does not match its first 80 bytes\n";
inline constexpr message_pattern<3> byte_unwritable =
    "Warning: %s holds %s, which no sheet can write; the sheet gives %s\n";
inline constexpr message_pattern<4> byte_unwritable_meaning =
    "Warning: %s holds %s, which no sheet can write; the sheet gives %s (%s)\n";
inline constexpr message_pattern<3> word_unwritable =
    "Warning: %s hold %s, which no sheet can write; the sheet gives %s\n";
inline constexpr message_pattern<4> word_unwritable_meaning =
    "Warning: %s hold %s, which no sheet can write; the sheet gives %s (%s)\n";
inline constexpr message_pattern<5> byte_marked_text =
    "Warning: %s holds %s, which the sheet writes as %s, a text that vardle --check marks: %s "
    "holds %s\n";
inline constexpr message_pattern<1> template_without_blank =
    "Error: The sheet template has no blank for %s\n";

// The run itself.
inline constexpr message_pattern<0> cannot_write_output =
    "Error: Cannot write to standard output\n";
inline constexpr message_pattern<0> out_of_memory = "Error: Out of memory\n";

}  // namespace messages
