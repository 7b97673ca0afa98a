#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "files/file_ptr.hpp"
#include "reader/read_skip.hpp"

// The most characters one read takes: a longer physical line is read as two
// or more lines.
inline constexpr std::size_t max_line_length = 126;

// How much of a sheet file one read from the system takes. Large enough that
// a long sheet costs little more than reading its bytes; small enough to stay
// in the processor's cache.
inline constexpr std::size_t default_block_size = std::size_t{64} * 1024;

// How many of a sheet's first bytes it keeps as it reads them: enough for a
// check to tell how the sheet was saved (UTF-16, or lines ended by a
// carriage return alone) where no label can be found.
inline constexpr std::size_t sheet_start_kept = 512;

// Whether a sheet counts the line feeds it reads. Counting costs a pass over
// the bytes, which only a listing of the lines wants.
enum class line_counting : bool { off, on };

// Where the current line stands in the sheet.
struct line_place {
  std::uint64_t offset = 0;  // where the current read began
  // Where the sheet counts its lines: the line in the file, from 1, and the
  // read's first column in it, past 0 only for the rest of a line longer
  // than a read.
  std::uint64_t number = 0;
  std::uint64_t column = 0;
};

// The sheet being read: a file, read a block at a time, or bytes already in
// memory. Both are read by the same rule, so a sheet means the same wherever
// it comes from. Its members are the reader's own: callers use the
// functions below.
struct sheet_source {
  files::file_ptr file;    // none for a sheet in memory
  std::string shown_path;  // the name that messages give
  std::unique_ptr<char[]> block;
  std::size_t block_size = 0;
  std::string_view unread;   // the bytes not yet read, in the block or in memory
  std::uint64_t offset = 0;  // where `unread` begins in the sheet
  line_place current;        // the current line's place
  bool end_of_file = false;
  std::string split_line;  // a line that a block boundary cuts in two
  line_counting counting = line_counting::off;
  std::uint64_t feeds_read = 0;
  std::uint64_t after_feed = 0;  // just after the last line feed read, when counted
  std::string start;             // the first sheet_start_kept bytes, as far as read
};

// A sheet in memory; `text` must outlive the source.
sheet_source memory_source(std::string_view text, line_counting counting = line_counting::off);

// A sheet read from an open file, `block_size` bytes at a time.
sheet_source file_source(files::file_ptr file, std::string shown_path,
                         std::size_t block_size = default_block_size,
                         line_counting counting = line_counting::off);

// Where the current line stands: the last read's, or the sheet's end after a
// label search that found nothing.
const line_place& current_line_place(const sheet_source& sheet);

// The sheet's first bytes, up to sheet_start_kept of them, as far as any
// read has reached: the whole start of a sheet in memory.
std::string_view sheet_start(const sheet_source& sheet);

// Closes the sheet's file, once the walk is over; a sheet in memory has none.
void close_sheet(sheet_source& sheet);

// Reads characters up to and including the next line feed, or until
// max_line_length have been read, into `line`; line ends are kept as they
// are. Meeting the end of the sheet sets end_of_file; a read that meets it
// before any character leaves `line` as it was, and is false. Fails on a
// read error.
bool read_line(sheet_source& sheet, std::string& line);

// Reads lines until one begins with `label`, and leaves it in `line`. False
// when the end of the sheet comes first, even on a last line that begins with
// the label but has no line feed; the current line is then placed at the end.
bool find_label(sheet_source& sheet, std::string& line, std::string_view label);

// find_label, showing `passed` lines that it passes over: always the first,
// and then each that `shown` shows (reader/read_skip.hpp), with its place;
// the rest it passes over in bulk, unseen. It may show a few others too
// (one that a block boundary cuts, the sheet's last one without its line
// feed, which does not count), so `passed` judges each line itself. Where
// the sheet counts its lines, those passed over unseen are counted all the
// same.
bool find_label(sheet_source& sheet, std::string& line, std::string_view label,
                const read_filter& shown,
                const std::function<void(std::string_view passed)>& passed);
