#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

struct placed {
  std::size_t column;
  std::string_view text;
};

// A sheet line with each text at its column (in column order), spaces
// between, ending in a line feed as the example sheet's lines do.
inline std::string sheet_line(std::initializer_list<placed> texts) {
  std::string line;
  for (const auto& [column, text] : texts) {
    if (line.size() > column) {
      ADD_FAILURE() << "text overlaps column " << column;
    }
    line.resize(column, ' ');
    line += text;
  }
  return line + "\n";
}

// `sheet` with every line feed made a carriage return and a line feed, as a
// sheet saved on DOS or Windows ends its lines.
inline std::string with_dos_line_ends(std::string_view sheet) {
  std::string dos;
  for (const char c : sheet) {
    dos += c == '\n' ? std::string_view("\r\n") : std::string_view(&c, 1);
  }
  return dos;
}
