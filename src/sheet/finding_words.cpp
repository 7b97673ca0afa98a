/*
 * Turns findings, which are kinds with details and a span, into the text a reader sees. The kind
 * selects a pattern and a severity from the check_texts tables; the details, some of them quoted,
 * fill the pattern, and append_diagnostic sets the result after the sheet's place and above the
 * quoted, underlined line. The other helpers word values, counts, lists and near labels so that
 * they can serve as details. Value names are laid out at compile time, and the appending functions
 * write into the caller's string, leaving what it already holds.
 */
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
  std::string words;
  append_finding_words(words, found);
  return words;
}

// Works in two passes: the first gathers all quoted details in `quotes`, the second makes the
// views that the pattern takes. A view made while `quotes` still grew could be left dangling when
// the string reallocates.
void append_finding_words(std::string& out, const finding& found) {
  const check_texts::finding_text& text = check_texts::text_of(found.kind);
  // The quoted details, one after another in one text, and where each ends.
  std::string quotes;
  std::array<std::size_t, most_details> quote_ends{};
  for (std::size_t at = 0; at < text.details; ++at) {
    if ((text.quoted & check_texts::quoted_detail(at)) != 0) {
      append_quoted_text(quotes, found.details[at], found.cut[at]);
    }
    // Recorded for unquoted details too, whose end then equals the end before it; the second pass
    // tells the two sorts apart by that.
    quote_ends[at] = quotes.size();
  }
  std::array<std::string_view, most_details> shown{};
  std::size_t quote_start = 0;
  for (std::size_t at = 0; at < text.details; ++at) {
    // An empty detail that is quoted still counts as quoted, since its two quotation marks move
    // the end by 2.
    const bool sheet_text = quote_ends[at] != quote_start;
    shown[at] = sheet_text
                    ? std::string_view(quotes).substr(quote_start, quote_ends[at] - quote_start)
                    : std::string_view(found.details[at]);
    quote_start = quote_ends[at];
  }
  append_message_text(out, text.pattern, std::span(shown).first(text.details));
}

severity severity_of(finding_kind kind) {
  return check_texts::text_of(kind).level;
}

std::string_view severity_word(severity level) {
  // The level's numeric value is the index, so the table must keep the order of the severity enum.
  return check_texts::severity_words[static_cast<std::size_t>(level)];
}

std::string quoted_text(std::string_view text, cut_ends cut) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  append_quoted_text(quoted, text, cut);
  return quoted;
}

void append_quoted_text(std::string& out, std::string_view text, cut_ends cut) {
  out += '"';
  append_visible_text(out, text, cut);
  out += '"';
}

std::string listed_in_words(std::span<const std::string_view> words) {
  std::string listed;
  for (std::size_t at = 0; at < words.size(); ++at) {
    if (at > 0) {
      // With three words, the second is preceded by the ordinary separator and the third by the
      // one for the last word. A single word gets neither, and an empty list gives an empty
      // string.
      listed += at + 1 == words.size() ? check_texts::before_last_word : check_texts::between_words;
    }
    listed += words[at];
  }
  return listed;
}

namespace {

// Each value's words, made from the item table when compiled: its name's
// "%s" replaced by its label, as message_text would.
struct value_name_text {
  // Not ended by a zero: `size` alone says how many letters count, and a name may fill all 24.
  std::array<char, 24> letters{};
  std::size_t size = 0;
};

constexpr std::array<std::array<value_name_text, most_item_values>, sheet_item_count> value_names =
    [] {
      std::array<std::array<value_name_text, most_item_values>, sheet_item_count> all{};
      for (std::size_t at = 0; at < sheet_items.size(); ++at) {
        const item_description& item = sheet_items[at];
        for (std::size_t index = 0; index < item.values; ++index) {
          const std::string_view name = item.value_name;
          const std::size_t mark = name.find("%s");
          // A name without the mark is used whole and its label ignored. For a name such as "gear
          // %s" with the label "3", the mark is at 5, so the parts put are "gear ", "3" and the
          // empty rest after the two characters of the mark.
          const std::string_view label = mark == std::string_view::npos ? "" : item.labels[index];
          value_name_text& text = all[at][index];
          const auto put = [&](std::string_view part) {
            for (const char c : part) {
              if (text.size == text.letters.size()) {
                // Reached during constant evaluation, a throw stops the build, so a name that is
                // too long for the array can never be cut short at run time.
                throw "a value's name is longer than its words' room";
              }
              text.letters[text.size++] = c;
            }
          };
          put(name.substr(0, mark));
          put(label);
          put(mark == std::string_view::npos ? "" : name.substr(mark + 2));
        }
      }
      return all;
    }();

}  // namespace

// `index` must be below the item's count of values: slots between that and most_item_values hold
// empty text, and beyond them there is no slot.
std::string value_words(const item_description& item, std::size_t index) {
  const value_name_text& text = value_names[item_index(item)][index];
  return {text.letters.data(), text.size};
}

std::string other_value_words(const item_description& item, std::size_t index) {
  // Without a label there is nothing to tell the values apart after the item's name, so the
  // value's own words are used.
  if (item.labels[index].empty()) {
    return value_words(item, index);
  }
  std::string name(item.name);
  std::transform(name.begin(), name.end(), name.begin(), lower_case_ascii);
  return make_message(check_texts::other_item_value, name, item.labels[index]);
}

std::string count_in_words(std::size_t count) {
  // The table is indexed by the count itself, so its first entry is the word for zero.
  return count < check_texts::count_words.size() ? std::string(check_texts::count_words[count])
                                                 : std::to_string(count);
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
  // The bits are tested in this fixed order, so the same differences are always listed the same
  // way, whatever set them.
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
  // In pure ASCII each byte is one character, so the size is the width and the walk over sequences
  // is skipped.
  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return text.size();
  }
  std::size_t width = 0;
  for (std::size_t at = 0; at < text.size(); at += character_size(text.substr(at))) {
    ++width;
  }
  return width;
}

}  // namespace

// The quoted line and the underline share one gutter width and one column count, so a change to
// how either is laid out must be made to both.
void append_diagnostic(std::string& out, std::string_view sheet, const finding& found) {
  if (found.span.line == 0) {
    // About the run's files: no line to give or quote.
    append_message(out, check_texts::file_diagnostic_place, sheet,
                   severity_word(severity_of(found.kind)));
    append_finding_words(out, found);
    out += '\n';
    return;
  }
  const std::string number = std::to_string(found.span.line);
  append_message(out, check_texts::diagnostic_place, sheet, number,
                 std::to_string(found.span.first + 1), severity_word(severity_of(found.kind)));
  append_finding_words(out, found);
  out += '\n';
  const std::string_view text = without_line_end(found.line.text);
  // The message stands alone when the line holds nothing but its end, or when no text was kept.
  if (text.empty()) {
    return;
  }
  const std::size_t gutter = std::max<std::size_t>(number.size(), 5);
  out.append(gutter - number.size(), ' ');
  out += number;
  out += check_texts::quote_gutter;
  // The span's columns in the text, which may stop short of them.
  const auto first = static_cast<std::size_t>(found.span.first - found.line.column);
  const auto last = static_cast<std::size_t>(found.span.last - found.line.column);
  std::size_t before = std::min(first, text.size());
  // Clipped to the text, and 0 when the span starts past it. With 10 characters of text and a span
  // from 7 to 12, `before` is 7 and `under` is min(12, 9) - 7 + 1 = 3.
  std::size_t under = first < text.size() ? std::min(last, text.size() - 1) - first + 1 : 0;
  // Here each byte takes one column, so `before` and `under` already count what is shown.
  // Otherwise they are measured again below, since a named character may take more columns than it
  // has bytes.
  if (printable_ascii(text)) {
    out += text;
  } else {
    // Each part as shown, so that the underline stands under the names, and
    // under whole characters: a column may fall inside one, but only the
    // read's own ends cut one, whose bytes are named.
    const auto [from, to] = whole_characters(found.line, before, before + under);
    // Appends one part and returns its shown width. The part has to be a view into the line's own
    // text, because cut_in finds its place by comparing data pointers.
    const auto append_part = [&](std::size_t start, std::size_t end) {
      const std::string_view part = text.substr(start, std::min(end, text.size()) - start);
      const std::size_t part_start = out.size();
      append_visible_text(out, part, cut_in(found.line, part));
      return shown_width(std::string_view(out).substr(part_start));
    };
    before = append_part(0, from);
    under = append_part(from, to);
    // The width of the rest is not needed, as nothing is underlined after the span.
    append_part(std::min(to, text.size()), text.size());
  }
  out += '\n';
  out.append(gutter, ' ');
  out += check_texts::quote_gutter;
  // A span past the text's end is still marked at its own column: with 10 characters and a start
  // at 14, 10 + 4 spaces come before the caret.
  out.append(before + (first > text.size() ? first - text.size() : 0), ' ');
  out += '^';
  // The caret covers the first column, so one fewer tilde follows; raising `under` to at least 1
  // keeps the subtraction from wrapping around when nothing is underlined.
  out.append(std::max<std::size_t>(under, 1) - 1, '~');
  out += '\n';
}
