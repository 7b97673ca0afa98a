#include "sheet/line_labels.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "sheet/column_scan.hpp"
#include "sheet/tables.hpp"

namespace {

constexpr bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A text's words, in lower case, each without a plural's "s": "Packers (mm)"
// gives "packer" and "mm".
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < text.size();) {
    if (!is_letter(text[at])) {
      ++at;
      continue;
    }
    std::string word;
    for (; at < text.size() && is_letter(text[at]); ++at) {
      word += lower(text[at]);
    }
    if (word.size() > 3 && word.back() == 's') {
      word.pop_back();
    }
    words.push_back(std::move(word));
  }
  return words;
}

// The words that name an item, without its axle: "Front Fast Bump" gives
// "fast" and "bump"; both anti-roll items give "anti" and "roll".
std::vector<std::string> item_words(const item_description& item) {
  std::string_view name = item.name;
  for (const std::string_view axle : axle_names) {
    if (!axle.empty() && name.starts_with(axle) && name.size() > axle.size() &&
        name[axle.size()] == ' ') {
      name.remove_prefix(axle.size() + 1);
    }
  }
  return words_of(name);
}

bool names(const std::vector<std::string>& label_words, const item_description& item) {
  const std::vector<std::string> wanted = item_words(item);
  return std::all_of(wanted.begin(), wanted.end(), [&](const std::string& word) {
    return std::find(label_words.begin(), label_words.end(), word) != label_words.end();
  });
}

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The bytes of a space that a person sees at `text`'s start: a space, a tab
// or a no-break space; 0 for none. `plain` tells a space from the others.
std::size_t space_at(std::string_view text, bool& plain) {
  plain = text.starts_with(' ');
  if (plain || text.starts_with('\t') || text.starts_with('\xA0')) {
    return 1;
  }
  return text.starts_with("\xC2\xA0") ? 2 : 0;
}

std::string quoted(std::string_view label) {
  return "\"" + std::string(label) + "\"";
}

// "only in case", "in case and spacing", "in indentation, case and spacing".
std::string in_words(const std::vector<std::string_view>& differences) {
  std::string words = differences.size() == 1 ? "only in " : "in ";
  for (std::size_t at = 0; at < differences.size(); ++at) {
    if (at > 0) {
      words += at + 1 == differences.size() ? " and " : ", ";
    }
    words += differences[at];
  }
  return words;
}

}  // namespace

std::string_view line_label(std::string_view line, const item_description& item) {
  std::string_view label = line.substr(0, std::min(line.size(), item.columns[0]));
  while (!label.empty() && is_scan_space(label.front())) {
    label.remove_prefix(1);
  }
  while (!label.empty() && is_scan_space(label.back())) {
    label.remove_suffix(1);
  }
  return label;
}

bool names_another_item(std::string_view label, const item_description& item) {
  const std::vector<std::string> words = words_of(label);
  if (words.empty() || names(words, item)) {
    return false;
  }
  return std::any_of(sheet_items.begin(), sheet_items.end(),
                     [&](const item_description& other) { return names(words, other); });
}

std::optional<near_label> nearly_begins(std::string_view line, std::string_view label) {
  std::vector<std::string_view> differences;
  std::size_t at = 0;
  if (line.starts_with(byte_order_mark)) {
    differences.push_back("a byte-order mark before it");
    at = byte_order_mark.size();
  }
  bool spaces_seen = false;
  bool plain = true;
  for (std::size_t size = 0; (size = space_at(line.substr(at), plain)) > 0; at += size) {
    spaces_seen = true;
  }
  if (spaces_seen) {
    differences.push_back("indentation");
  }
  bool case_differs = false;
  bool spacing_differs = false;
  for (const char wanted : label) {
    std::size_t spaces = 0;
    bool only_plain = true;
    for (std::size_t size = 0; (size = space_at(line.substr(at), plain)) > 0; at += size) {
      ++spaces;
      only_plain = only_plain && plain;
    }
    if (wanted == ' ') {
      spacing_differs = spacing_differs || spaces != 1 || !only_plain;
      continue;
    }
    spacing_differs = spacing_differs || spaces > 0;
    if (at >= line.size() || lower(line[at]) != lower(wanted)) {
      // Not the label at the line's start; perhaps after a carriage return
      // that a person takes for a line's end.
      const std::size_t after_return = line.find("\r" + std::string(label));
      if (after_return == std::string_view::npos) {
        return std::nullopt;
      }
      return near_label{.size = after_return + 1 + label.size(),
                        .how = "holds " + quoted(label) + " after a carriage return"};
    }
    case_differs = case_differs || line[at] != wanted;
    ++at;
  }
  if (case_differs) {
    differences.push_back("case");
  }
  if (spacing_differs) {
    differences.push_back("spacing");
  }
  if (differences.empty()) {
    return near_label{.size = at,
                      .how = "begins " + quoted(label) +
                             " but ends the sheet without a line feed, so it does not count"};
  }
  return near_label{.size = at,
                    .how = "differs from " + quoted(label) + " " + in_words(differences)};
}
