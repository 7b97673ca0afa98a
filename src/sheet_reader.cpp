/*
 * Reads a sheet in lines of limited length through a buffer, and searches for a line by its label.
 * find_field repeats read_line, which calls refill once the buffer is used up; the position stays
 * in sheet_file, so each call resumes where the last stopped.
 */
#include "sheet_reader.hpp"

#include <algorithm>
#include <cstdio>

#include "fail.hpp"

namespace {

// Refills the buffer; false at the end of the file.
bool refill(sheet_file& sheet) {
  sheet.next = 0;
  sheet.end = std::fread(sheet.buffer.data(), 1, sheet.buffer.size(), sheet.file.get());
  if (sheet.end > 0) {
    return true;
  }
  // fread gives 0 for an error as well as for the end; only ferror tells them apart.
  if (std::ferror(sheet.file.get())) {
    fail("Error: Cannot read %s\n", sheet.shown_path);
  }
  sheet.end_of_file = true;
  return false;
}

}  // namespace

void read_line(sheet_file& sheet, std::string& line) {
  std::size_t taken = 0;
  bool complete = false;
  while (!complete && taken < max_line_length) {
    if (sheet.next == sheet.end && !refill(sheet)) {
      break;
    }
    const char* first = sheet.buffer.data() + sheet.next;
    // With 100 characters taken, at most 26 more are allowed.
    const std::size_t room = std::min(sheet.end - sheet.next, max_line_length - taken);
    const char* const last = first + room;
    const char* stop = std::find(first, last, '\n');
    if (stop != last) {
      ++stop;  // the line feed belongs to the line
      complete = true;
    }
    const auto count = static_cast<std::size_t>(stop - first);
    if (taken == 0) {
      line.assign(first, count);
    } else {
      line.append(first, count);
    }
    taken += count;
    sheet.next += count;
  }
}

void find_field(sheet_file& sheet, std::string& line, std::string_view label) {
  for (;;) {
    read_line(sheet, line);
    // Tested before the label, since `line` may still hold older text that matches.
    if (sheet.end_of_file) {
      fail("Error: Cannot find \"%s\" field\n", label);
    }
    if (line.starts_with(label)) {
      return;
    }
  }
}
