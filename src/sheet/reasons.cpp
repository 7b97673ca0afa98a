/*
 * Gathers the reasons for one value into a single text, noting the invisible characters quoted on
 * the way so that finishing can explain them once, at the end.
 */
#include "sheet/reasons.hpp"

#include <utility>

#include "sheet/check_texts.hpp"
#include "sheet/visible_text.hpp"

void reasons::add(std::initializer_list<std::string_view> parts, bool file_holds) {
  // A clause with no parts still counts, which is how the pattern overload gets its separator
  // before appending.
  if (clauses++ > 0) {
    text += check_texts::between_clauses;
  }
  for (const std::string_view part : parts) {
    text += part;
  }
  says_what_file_holds = file_holds;
}

std::string reasons::quote(std::string_view sheet_text) {
  invisible |= invisible_kinds(sheet_text);
  return quoted_text(sheet_text);
}

std::string reasons::finish() {
  if (invisible != 0) {
    // Going through add also leaves says_what_file_holds false.
    add({invisible_effects(invisible)});
    invisible = 0;
  }
  return std::move(text);
}

std::string listed_in_words(std::span<const std::string_view> words) {
  std::string listed;
  for (std::size_t at = 0; at < words.size(); ++at) {
    if (at > 0) {
      listed += at + 1 == words.size() ? check_texts::before_last_word : check_texts::between_words;
    }
    listed += words[at];
  }
  return listed;
}

std::string quoted_text(std::string_view text) {
  std::string quoted(1, '"');
  quoted += visible_text(text);
  quoted += '"';
  return quoted;
}
