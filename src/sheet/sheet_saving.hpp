#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "sheet/findings.hpp"
#include "sheet/walk.hpp"

// How a sheet was saved, where its bytes are not plain lines of text: the
// walk reads bytes and ends a line at a line feed alone, so a sheet saved as
// UTF-16 (a Windows editor's "Unicode") holds no label as the walk reads it,
// and one whose lines end with a carriage return alone (an old Mac's) is
// read as lines of 126 characters that run across the lines a screen shows.

enum class sheet_saving : std::uint8_t {
  plain,
  utf16_little_endian_mark,  // begins FF FE
  utf16_big_endian_mark,     // begins FE FF
  utf16_nul_bytes,           // a NUL in every other byte, without a mark
  return_line_ends,          // carriage returns, and no line feed
};

// How the sheet that begins with `start` was saved, told from its first
// bytes (sheet_start_kept of them, or the whole sheet if shorter).
sheet_saving saving_of(std::string_view start);

// Where a label was not found in the sheet the walk of `trace` read, and its
// first bytes tell that it was saved so: an error that says how, and how to
// save it instead, at the sheet's start.
void find_sheet_saving(const walk_trace& trace, std::vector<finding>& found);
