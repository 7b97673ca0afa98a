#include "sheet/finding_words.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "fail/fail.hpp"
#include "sheet/ascii_letters.hpp"
#include "sheet/check_texts.hpp"
#include "sheet/visible_text.hpp"

std::string finding_words(const finding& found) {
  const check_texts::finding_text& text = check_texts::text_of(found.kind);
  std::array<std::string, most_details> quoted;
  std::array<std::string_view, most_details> shown{};
  std::size_t count = 0;
  for (; count < text.details.size() && !text.details[count].empty(); ++count) {
    const bool sheet_text = (text.quoted & check_texts::quoted_detail(count)) != 0;
    if (sheet_text) {
      quoted[count] = quoted_text(found.details[count]);
    }
    shown[count] = sheet_text ? quoted[count] : found.details[count];
  }
  return message_text(text.pattern, std::span(shown).first(count));
}

severity severity_of(finding_kind kind) {
  return check_texts::text_of(kind).level;
}

std::string_view severity_word(severity level) {
  return check_texts::severity_words[static_cast<std::size_t>(level)];
}

std::string quoted_text(std::string_view text) {
  std::string quoted(1, '"');
  quoted += visible_text(text);
  quoted += '"';
  return quoted;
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

std::string value_words(const item_description& item, std::size_t index) {
  return message_text(item.value_name, std::span(item.labels).subspan(index, 1));
}

std::string other_value_words(const item_description& item, std::size_t index) {
  if (item.labels[index].empty()) {
    return value_words(item, index);
  }
  std::string name(item.name);
  std::transform(name.begin(), name.end(), name.begin(), lower_case_ascii);
  return make_message(check_texts::other_item_value, name, item.labels[index]);
}

std::string near_label_words(near_way way, unsigned differences, std::string_view label) {
  const std::string quoted = quoted_text(label);
  switch (way) {
    case near_way::after_return:
      return make_message(check_texts::label_after_return, quoted);
    case near_way::without_line_feed:
      return make_message(check_texts::label_without_line_feed, quoted);
    case near_way::differs:
      break;
  }
  std::vector<std::string_view> named;
  for (const auto& [bit, words] :
       {std::pair{byte_order_mark_before, check_texts::byte_order_mark_before},
        std::pair{indented, check_texts::indentation},
        std::pair{case_differs, check_texts::letter_case},
        std::pair{spacing_differs, check_texts::spacing}}) {
    if ((differences & bit) != 0) {
      named.push_back(words);
    }
  }
  const std::string how =
      make_message(named.size() == 1 ? check_texts::differs_only_in : check_texts::differs_in,
                   listed_in_words(named));
  return make_message(check_texts::differs_from_label, quoted, how);
}

namespace {

// The characters a terminal shows for `text`: one for each UTF-8 sequence or
// other byte.
std::size_t shown_width(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t at = 0; at < text.size(); at += character_size(text.substr(at))) {
    ++width;
  }
  return width;
}

// A line's text without its line end.
std::string_view without_line_end(std::string_view text) {
  if (text.ends_with('\n')) {
    text.remove_suffix(1);
    if (text.ends_with('\r')) {
      text.remove_suffix(1);
    }
  }
  return text;
}

}  // namespace

void append_diagnostic(std::string& out, std::string_view sheet, const finding& found) {
  append_message(out, check_texts::diagnostic_place, sheet, std::to_string(found.span.line),
                 std::to_string(found.span.first + 1), severity_word(severity_of(found.kind)),
                 finding_words(found));
  if (found.item != nullptr) {
    append_message(out, check_texts::diagnostic_item, found.item->name);
  }
  out += '\n';
  const std::string_view text = without_line_end(found.line.text);
  if (text.empty()) {
    return;
  }
  const std::string number = std::to_string(found.line.number);
  const std::size_t gutter = std::max<std::size_t>(number.size(), 5);
  out.append(gutter - number.size(), ' ');
  out += number;
  out += check_texts::quote_gutter;
  out += visible_text(text);
  out += '\n';
  out.append(gutter, ' ');
  out += check_texts::quote_gutter;
  // The span's columns in the text, which may stop short of them.
  const std::size_t first = static_cast<std::size_t>(found.span.first - found.line.column);
  const std::size_t last = static_cast<std::size_t>(found.span.last - found.line.column);
  const std::string_view before = text.substr(0, std::min(first, text.size()));
  const std::string_view under =
      first < text.size() ? text.substr(first, std::min(last, text.size() - 1) - first + 1) : "";
  out.append(shown_width(visible_text(before)) + (first - before.size()), ' ');
  out += '^';
  out.append(std::max<std::size_t>(shown_width(visible_text(under)), 1) - 1, '~');
  out += '\n';
}
