#include "sheet/line_labels.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "fail/fail.hpp"
#include "sheet/ascii_letters.hpp"
#include "sheet/check_texts.hpp"
#include "sheet/column_scan.hpp"
#include "sheet/item_reading.hpp"
#include "sheet/tables.hpp"
#include "sheet/visible_text.hpp"

namespace {

// A text's words, its runs of letters, as many as a label holds; the rest
// of a longer text is left out.
struct words {
  std::array<std::string_view, 12> found{};
  std::size_t count = 0;

  constexpr words() = default;
  constexpr explicit words(std::string_view text) {
    for (std::size_t at = 0; at < text.size() && count < found.size();) {
      if (!is_ascii_letter(text[at])) {
        ++at;
        continue;
      }
      const std::size_t start = at;
      while (at < text.size() && is_ascii_letter(text[at])) {
        ++at;
      }
      found[count++] = text.substr(start, at - start);
    }
  }
  constexpr auto begin() const { return found.begin(); }
  constexpr auto end() const { return found.begin() + static_cast<std::ptrdiff_t>(count); }
};

// A word without a plural's "s": "Packers" is "Packer".
constexpr std::string_view singular(std::string_view word) {
  return word.size() > 3 && (word.back() == 's' || word.back() == 'S')
             ? word.substr(0, word.size() - 1)
             : word;
}

// A word as labels are compared: in lower case and singular, its letters in
// place (item names' words are short).
struct plain_word {
  std::array<char, 16> letters{};
  std::size_t size = 0;

  constexpr plain_word() = default;
  constexpr explicit plain_word(std::string_view word) : size(singular(word).size()) {
    for (std::size_t at = 0; at < size; ++at) {
      letters[at] = lower_case_ascii(word[at]);
    }
  }
};

// Whether `given` is `wanted`, whatever its case and number.
bool same_word(std::string_view given, const plain_word& wanted) {
  given = singular(given);
  if (given.size() != wanted.size) {
    return false;
  }
  for (std::size_t at = 0; at < given.size(); ++at) {
    if (lower_case_ascii(given[at]) != wanted.letters[at]) {
      return false;
    }
  }
  return true;
}

// The words that name each item, without its axle: "Front Fast Bump" gives
// "fast" and "bump"; both anti-roll items give "anti" and "roll".
struct item_name_words {
  std::array<plain_word, 4> words{};
  std::size_t count = 0;
};
constexpr std::array<item_name_words, sheet_item_count> item_words = [] {
  std::array<item_name_words, sheet_item_count> all{};
  for (std::size_t at = 0; at < sheet_items.size(); ++at) {
    std::string_view name = sheet_items[at].name;
    for (const std::string_view axle : axle_names) {
      if (!axle.empty() && name.starts_with(axle) && name.size() > axle.size() &&
          name[axle.size()] == ' ') {
        name.remove_prefix(axle.size() + 1);
      }
    }
    const words found(name);
    if (found.count > all[at].words.size()) {
      throw "an item's name has more words than its table holds";
    }
    for (const std::string_view word : found) {
      all[at].words[all[at].count++] = plain_word(word);
    }
  }
  return all;
}();

// Words a label may call an item by besides those of its name, which alone
// name no item: "Rear bar" is the anti-roll's.
struct other_word {
  sheet_item item;
  plain_word word;
};
constexpr std::array<other_word, 2> other_words{{
    {sheet_item::front_anti_roll, plain_word("bar")},
    {sheet_item::rear_anti_roll, plain_word("bar")},
}};

// Whether `given` is one of the words that call `item` by name.
bool is_word_of(std::string_view given, const item_description& item) {
  const item_name_words& own = item_words[item_index(item)];
  const auto first = own.words.begin();
  return std::any_of(first, first + static_cast<std::ptrdiff_t>(own.count),
                     [&](const plain_word& word) { return same_word(given, word); }) ||
         std::any_of(other_words.begin(), other_words.end(), [&](const other_word& other) {
           return &describe(other.item) == &item && same_word(given, other.word);
         });
}

bool names(const words& label, const item_description& item) {
  const item_name_words& wanted = item_words[item_index(item)];
  return std::all_of(
      wanted.words.begin(), wanted.words.begin() + static_cast<std::ptrdiff_t>(wanted.count),
      [&](const plain_word& word) {
        return std::any_of(label.begin(), label.end(),
                           [&](std::string_view given) { return same_word(given, word); });
      });
}

// The bytes of the space a person sees at the start of `text`: a space, a
// tab or a no-break space; 0 for anything else.
std::size_t space_size(std::string_view text) {
  if (text.starts_with(' ') || text.starts_with('\t')) {
    return 1;
  }
  for (const std::string_view no_break : {latin1_no_break_space, utf8_no_break_space}) {
    if (text.starts_with(no_break)) {
      return no_break.size();
    }
  }
  return 0;
}

// The spaces a person sees from `at` on (spaces, tabs, no-break spaces):
// where they end, how many there are, and whether all are plain spaces.
struct spaces_seen {
  std::size_t end = 0;
  std::size_t count = 0;
  bool plain = true;
};

spaces_seen spaces_from(std::string_view line, std::size_t at) {
  spaces_seen seen{.end = at};
  for (;;) {
    const std::string_view rest = line.substr(seen.end);
    const std::size_t size = space_size(rest);
    if (size == 0) {
      return seen;
    }
    seen.plain = seen.plain && rest.starts_with(' ');
    ++seen.count;
    seen.end += size;
  }
}

}  // namespace

std::string_view line_label(std::string_view line, const item_description& item) {
  std::string_view label = line.substr(0, std::min(line.size(), item.columns[0]));
  const auto trim_end = [&] {
    while (!label.empty() && is_scan_space(label.back())) {
      label.remove_suffix(1);
    }
  };
  while (!label.empty() && is_scan_space(label.front())) {
    label.remove_prefix(1);
  }
  trim_end();
  // A number set apart from the words by a run of white space is a value
  // written before the item's column (the line of another item, whose values
  // start earlier), not the label's; words are a space apart.
  std::size_t number = label.size();
  while (number > 0 && is_number_character(label[number - 1])) {
    --number;
  }
  if (number < label.size() && number > 1 && is_scan_space(label[number - 1]) &&
      is_scan_space(label[number - 2])) {
    label.remove_suffix(label.size() - number);
    trim_end();
  }
  return label;
}

bool names_item(std::string_view label, const item_description& item) {
  return names(words(label), item);
}

bool labelled_as(std::string_view line, walk_step step) {
  const auto items = items_on(step);
  return std::any_of(items.begin(), items.end(), [&](const item_description& item) {
    return names_item(line_label(line, item), item);
  });
}

bool names_another_item(std::string_view label, const item_description& item) {
  const words given(label);
  if (given.count == 0 || names(given, item)) {
    return false;
  }
  // A label that names another item, but shares a word with the item read
  // that the other lacks, names the item read first: "Height (on packers)"
  // is a ride height's, "Slow bump" on the fast bump's line the slow bump's.
  return std::any_of(sheet_items.begin(), sheet_items.end(), [&](const item_description& other) {
    return names(given, other) && std::none_of(given.begin(), given.end(), [&](auto word) {
             return is_word_of(word, item) && !is_word_of(word, other);
           });
  });
}

namespace {

// Whether `word` names an item other than `item`.
bool names_other(std::string_view word, const item_description& item) {
  const words given(word);
  return std::any_of(sheet_items.begin(), sheet_items.end(), [&](const item_description& other) {
    return &other != &item && names(given, other);
  });
}

}  // namespace

std::optional<line_part> item_written_apart(std::string_view line, const item_description& item) {
  const words given(line);
  const plain_word& wanted = item_words[item_index(item)].words[0];
  const auto* named = std::find_if(given.begin(), given.end(),
                                   [&](std::string_view word) { return same_word(word, wanted); });
  if (named == given.end()) {
    return std::nullopt;
  }
  const auto from = static_cast<std::size_t>(named->data() - line.data());
  const std::size_t number = line.find_first_of("0123456789", from);
  if (number == std::string_view::npos) {
    return std::nullopt;
  }
  // At most one word between the name and the number ("Brake bal: 56.5"),
  // and no other item's name.
  const auto between = std::count_if(named + 1, given.end(), [&](std::string_view word) {
    return word.data() < line.data() + number;
  });
  if (between > 1 || (between == 1 && names_other(named[1], item))) {
    return std::nullopt;
  }
  // The numbers written there, with what stands between them, up to a
  // character that no list of numbers holds.
  std::size_t end = number;
  for (std::size_t next = number;
       next < line.size() && (is_number_character(line[next]) || line[next] == ',' ||
                              line[next] == ' ' || line[next] == '\t');
       ++next) {
    end = is_scan_space(line[next]) ? end : next + 1;
  }
  return line_part{.from = from, .size = end - from};
}

namespace {

// The label after a carriage return inside the line, which a person may
// take for a line's end: the characters up to the label's end, or 0.
std::size_t after_a_return(std::string_view line, std::string_view label) {
  for (std::size_t at = line.find('\r'); at != std::string_view::npos;
       at = line.find('\r', at + 1)) {
    if (line.substr(at + 1).starts_with(label)) {
      return at + 1 + label.size();
    }
  }
  return 0;
}

}  // namespace

std::optional<near_label> nearly_begins(std::string_view line, std::string_view label) {
  // Most lines a search passes over are nothing like its label: each is
  // looked at without building a text.
  bool byte_order = false;
  std::size_t at = 0;
  if (line.starts_with(utf8_byte_order_mark)) {
    byte_order = true;
    at = utf8_byte_order_mark.size();
  }
  const spaces_seen indentation = spaces_from(line, at);
  at = indentation.end;
  bool other_case = false;
  bool other_spacing = false;
  for (const char wanted : label) {
    const spaces_seen spaces = spaces_from(line, at);
    at = spaces.end;
    if (wanted == ' ') {
      other_spacing = other_spacing || spaces.count != 1 || !spaces.plain;
      continue;
    }
    other_spacing = other_spacing || spaces.count > 0;
    if (at >= line.size() || lower_case_ascii(line[at]) != lower_case_ascii(wanted)) {
      if (const std::size_t size = after_a_return(line, label); size > 0) {
        return near_label{.size = size, .way = near_way::after_return};
      }
      return std::nullopt;
    }
    other_case = other_case || line[at] != wanted;
    ++at;
  }
  const unsigned differences =
      (byte_order ? byte_order_mark_before : 0U) | (indentation.count > 0 ? indented : 0U) |
      (other_case ? case_differs : 0U) | (other_spacing ? spacing_differs : 0U);
  return near_label{.size = at,
                    .way = differences == 0 ? near_way::without_line_feed : near_way::differs,
                    .differences = differences};
}

namespace {

// A text's letters and digits in lower case, every other character left
// out: "San  Marino" gives "sanmarino".
std::string folded(std::string_view text) {
  std::string letters;
  for (const char c : text) {
    if (is_ascii_letter(c) || (c >= '0' && c <= '9')) {
      letters += lower_case_ascii(c);
    }
  }
  return letters;
}

// Whether `one` becomes `other` by one letter put in, left out or changed.
bool one_letter_off(std::string_view one, std::string_view other) {
  if (one.size() > other.size()) {
    std::swap(one, other);
  }
  if (other.size() - one.size() > 1) {
    return false;
  }
  std::size_t start = 0;
  while (start < one.size() && one[start] == other[start]) {
    ++start;
  }
  if (start == other.size()) {
    return false;  // the same text
  }
  // Past the first difference, the rest is the same once the one letter is
  // passed over.
  const std::size_t skip = one.size() == other.size() ? 1 : 0;
  return one.substr(std::min(one.size(), start + skip)) == other.substr(start + 1);
}

}  // namespace

std::optional<std::string_view> nearly_named_circuit(std::string_view text) {
  const words given(text);
  for (const std::string_view name : circuit_names) {
    const std::string wanted = folded(name);
    const std::size_t name_words = words(name).count;
    // Each run of the text's words as many as the name has.
    for (std::size_t first = 0; first + name_words <= given.count; ++first) {
      const std::string_view from = given.found[first];
      const std::string_view to = given.found[first + name_words - 1];
      const std::string run = folded(std::string_view(
          from.data(), static_cast<std::size_t>(to.data() + to.size() - from.data())));
      const bool near =
          run.size() >= 4 && run.front() == wanted.front() && one_letter_off(run, wanted);
      if (run == wanted || near) {
        return name;
      }
    }
  }
  return std::nullopt;
}
