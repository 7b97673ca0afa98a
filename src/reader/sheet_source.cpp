#include "reader/sheet_source.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "fail/fail.hpp"
#include "fail/messages.hpp"
#include "reader/read_skip.hpp"

namespace {

// Takes `count` bytes off the front of what is unread.
std::string_view consume(sheet_source& sheet, std::size_t count) {
  const std::string_view taken = sheet.unread.substr(0, count);
  sheet.unread.remove_prefix(count);
  sheet.offset += count;
  return taken;
}

// Counts the line feeds of what a label search passed over in bulk, where
// the sheet counts its lines.
void count_feeds(sheet_source& sheet, std::string_view passed) {
  if (sheet.counting == line_counting::off) {
    return;
  }
  sheet.feeds_read += static_cast<std::uint64_t>(std::count(passed.begin(), passed.end(), '\n'));
  if (const std::size_t last = passed.rfind('\n'); last != std::string_view::npos) {
    sheet.after_feed = sheet.offset - (passed.size() - last - 1);
  }
}

// Takes what a label search passed over in bulk, whose line feeds the pass
// counted as it found them, and counts them where the sheet counts its lines.
void pass_over(sheet_source& sheet, const reads_passed& passed) {
  const std::uint64_t start = sheet.offset;
  consume(sheet, passed.size);
  if (sheet.counting == line_counting::off || passed.line_feeds == 0) {
    return;
  }
  sheet.feeds_read += passed.line_feeds;
  sheet.after_feed = start + passed.after_last_feed;
}

// Places the current line where the sheet now is.
void place_line(sheet_source& sheet) {
  sheet.current = {
      .offset = sheet.offset,
      .number = sheet.feeds_read + 1,
      .column = sheet.counting == line_counting::on ? sheet.offset - sheet.after_feed : 0};
}

// Reads the file's next block; false at the end of the sheet.
bool refill(sheet_source& sheet) {
  if (!sheet.file) {
    sheet.end_of_file = true;
    return false;
  }
  const std::size_t got = std::fread(sheet.block.get(), 1, sheet.block_size, sheet.file.get());
  if (got == 0) {
    if (std::ferror(sheet.file.get())) {
      fail(messages::cannot_read, sheet.shown_path);
    }
    sheet.end_of_file = true;
    return false;
  }
  sheet.unread = std::string_view(sheet.block.get(), got);
  if (sheet.start.size() < sheet_start_kept) {
    sheet.start += sheet.unread.substr(0, sheet_start_kept - sheet.start.size());
  }
  return true;
}

// The longest start of what is unread that a read may take, up to `room`
// characters: through the first line feed, if there is one.
std::size_t line_part(const sheet_source& sheet, std::size_t room) {
  const std::size_t limit = std::min(sheet.unread.size(), room);
  const void* feed = std::memchr(sheet.unread.data(), '\n', limit);
  return feed == nullptr
             ? limit
             : static_cast<std::size_t>(static_cast<const char*>(feed) - sheet.unread.data()) + 1;
}

// The next line by the read rule, or an empty view when the end of the sheet
// came before any character. The view lasts until the next read.
std::string_view next_line_read(sheet_source& sheet);

// The same, counting the line feed that ends it where the sheet counts its
// lines.
std::string_view next_line(sheet_source& sheet) {
  const std::string_view line = next_line_read(sheet);
  if (sheet.counting == line_counting::on && !line.empty() && line.back() == '\n') {
    ++sheet.feeds_read;
    sheet.after_feed = sheet.offset;
  }
  return line;
}

std::string_view next_line_read(sheet_source& sheet) {
  if (sheet.unread.empty() && !refill(sheet)) {
    return {};
  }
  place_line(sheet);
  const std::size_t first = line_part(sheet, max_line_length);
  if (first == max_line_length || sheet.unread[first - 1] == '\n') {
    return consume(sheet, first);
  }
  // The block ends inside the line: gather it across the boundary. Each
  // part that does not finish the line takes all that is unread, so the
  // next part comes from a new block.
  sheet.split_line.assign(consume(sheet, first));
  while (sheet.split_line.size() < max_line_length && sheet.split_line.back() != '\n' &&
         refill(sheet)) {
    sheet.split_line += consume(sheet, line_part(sheet, max_line_length - sheet.split_line.size()));
  }
  return sheet.split_line;
}

}  // namespace

sheet_source memory_source(std::string_view text, line_counting counting) {
  sheet_source sheet;
  sheet.unread = text;
  sheet.counting = counting;
  sheet.start = text.substr(0, sheet_start_kept);
  return sheet;
}

sheet_source file_source(files::file_ptr file, std::string shown_path, std::size_t block_size,
                         line_counting counting) {
  sheet_source sheet;
  sheet.counting = counting;
  sheet.file = std::move(file);
  sheet.shown_path = std::move(shown_path);
  // Not make_unique_for_overwrite, which older libc++ (the WebAssembly
  // build's among them) lacks; the block is left uninitialised either way.
  sheet.block = std::unique_ptr<char[]>(new char[block_size]);
  sheet.block_size = block_size;
  return sheet;
}

const line_place& current_line_place(const sheet_source& sheet) {
  return sheet.current;
}

std::string_view sheet_start(const sheet_source& sheet) {
  return sheet.start;
}

void close_sheet(sheet_source& sheet) {
  sheet.file.reset();
}

bool read_line(sheet_source& sheet, std::string& line) {
  const std::string_view read = next_line(sheet);
  if (read.empty()) {
    return false;
  }
  line.assign(read);
  return true;
}

namespace {

// What a search shows of the lines it passes over: nothing, or the first and
// those that its filter shows.
struct shown_lines {
  const read_filter& filter;
  const std::function<void(std::string_view passed)>& passed;
};

bool search(sheet_source& sheet, std::string& line, std::string_view label,
            const shown_lines* shown) {
  for (bool first_read = true;; first_read = false) {
    // Most of a long sheet is lines that cannot match: pass over them in
    // bulk, and read line by line only where one might, or where one is to
    // be shown.
    if (!label.empty() && shown == nullptr) {
      count_feeds(sheet,
                  consume(sheet, reads_to_skip(sheet.unread, label.front(), max_line_length)));
    } else if (!label.empty() && !first_read) {
      pass_over(sheet,
                unshown_reads_to_skip(sheet.unread, label.front(), shown->filter, max_line_length));
    }
    const std::string_view read = next_line(sheet);
    const bool found = !sheet.end_of_file && read.starts_with(label);
    if (!found && shown != nullptr && !read.empty()) {
      shown->passed(read);
    }
    if (sheet.end_of_file) {
      place_line(sheet);
      return false;
    }
    if (found) {
      line.assign(read);
      return true;
    }
  }
}

}  // namespace

bool find_label(sheet_source& sheet, std::string& line, std::string_view label) {
  return search(sheet, line, label, nullptr);
}

bool find_label(sheet_source& sheet, std::string& line, std::string_view label,
                const read_filter& shown,
                const std::function<void(std::string_view passed)>& passed) {
  const shown_lines lines{.filter = shown, .passed = passed};
  return search(sheet, line, label, &lines);
}
