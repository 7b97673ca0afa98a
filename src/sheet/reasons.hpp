#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "fail/fail.hpp"

// The reasons a listing gives for one value, made in one text: a clause
// each, "; " between them. Sheet text is quoted with its invisible
// characters named, and what those did is said once, last.
struct reasons {
  std::string text;
  std::size_t clauses = 0;
  bool says_what_file_holds = false;  // the last clause says what the file holds
  unsigned invisible = 0;             // the kinds of invisible character quoted

  void add(std::initializer_list<std::string_view> parts, bool file_holds = false);

  // A clause made of a pattern of check_texts.hpp and its details.
  template <std::size_t Details, typename... Detail>
  void add(message_pattern<Details> pattern, const Detail&... details) {
    add({});
    append_message(text, pattern, details...);
  }

  // Sheet text, quoted, for a clause.
  std::string quote(std::string_view sheet_text);

  // The text, with what the invisible characters quoted did.
  std::string finish();
};

// Sheet text in a reason: quoted, invisible characters named.
std::string quoted_text(std::string_view text);

// Words as a list is written: "case", "San Marino and Italy", "a, b and c".
std::string listed_in_words(std::span<const std::string_view> words);
