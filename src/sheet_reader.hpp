#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "dosfs/files.hpp"

// The most characters one read takes: a longer physical line is read as two
// or more lines.
inline constexpr std::size_t max_line_length = 126;

// The open sheet, read through a buffer of its own.
struct sheet_file {
  dosfs::file_ptr file;
  std::string shown_path;  // the name that messages give
  bool end_of_file = false;
  std::array<char, 16384> buffer{};
  std::size_t next = 0;  // first unread character in buffer
  std::size_t end = 0;   // one past the last character in buffer
};

// Reads characters up to and including the next line feed, or until
// max_line_length have been read, into `line`; line ends are kept as they
// are. Meeting the end of the file sets sheet.end_of_file; a read that meets
// it before any character leaves `line` as it was. Fails on a read error.
void read_line(sheet_file& sheet, std::string& line);

// Reads lines until one begins with `label`, and leaves it in `line`. Fails
// when the end of the file comes first, even on a last line that begins with
// the label but has no line feed.
void find_field(sheet_file& sheet, std::string& line, std::string_view label);
