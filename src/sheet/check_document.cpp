/*
 * Turns a sheet's listing into one JSON object by appending to a single string, which each helper
 * takes by reference and extends. That string is the only state they share, so pieces must be
 * appended in document order, with every brace and bracket closed by the code that opened it.
 * check_document writes the outer object and hands each finding and each item to a helper of its
 * own. Keys stay in place whatever the listing holds: a fact that does not apply is written as
 * null, not left out.
 */
#include "sheet/check_document.hpp"

#include <cstddef>
#include <span>

#include "fail/fail.hpp"
#include "sheet/check_texts.hpp"
#include "sheet/finding_words.hpp"
#include "sheet/json_writing.hpp"
#include "sheet/visible_text.hpp"

namespace {

// The switch has no default, and unreached leaves it by break, so every path ends in a return.
std::string_view state_name(value_state state) {
  switch (state) {
    case value_state::held:
      return "held";
    case value_state::marked:
      return "marked";
    case value_state::unreadable:
      return "unreadable";
    case value_state::unreached:
      break;
  }
  return "unreached";
}

void add_span(std::string& json, std::string_view key, const text_span& span) {
  add_key(json, key);
  json += '{';
  add_member(json, "line", std::to_string(span.line));
  add_member(json, "first", std::to_string(span.first));
  add_member(json, "last", std::to_string(span.last));
  add_member(json, "offset", std::to_string(span.offset));
  json += '}';
}

// The kind's row in check_texts supplies the key, severity and detail names; `found` supplies the
// rest.
void add_finding_object(std::string& json, const finding& found) {
  const check_texts::finding_text& text = check_texts::text_of(found.kind);
  json += '{';
  add_text_member(json, "kind", text.key);
  add_text_member(json, "severity", severity_word(text.level));
  if (found.item != nullptr) {
    add_text_member(json, "item", found.item->name);
    add_member(json, "itemIndex", std::to_string(item_index(*found.item)));
  } else {
    add_member(json, "item", "null");
    add_member(json, "itemIndex", "null");
  }
  // A value is an index into its item's labels, so without an item it means nothing and both
  // members are null.
  if (found.item != nullptr && found.value) {
    add_text_member(json, "value", found.item->labels[*found.value]);
    add_member(json, "valueIndex", std::to_string(*found.value));
  } else {
    add_member(json, "value", "null");
    add_member(json, "valueIndex", "null");
  }
  add_text_member(json, "place",
                  found.span.line == 0
                      ? std::string(check_texts::finding_files)
                      : make_message(check_texts::finding_line, std::to_string(found.span.line)));
  add_span(json, "span", found.span);
  if (found.also) {
    add_span(json, "also", *found.also);
  } else {
    add_member(json, "also", "null");
  }
  add_key(json, "details");
  json += '{';
  // Names and details pair up by position: for "missing", whose names are "value column",
  // details[0] goes under "value" and details[1] under "column".
  for (std::size_t at = 0; at < text.details; ++at) {
    add_text_member(json, check_texts::detail_name(text, at),
                    visible_text(found.details[at], found.cut[at]));
  }
  json += '}';
  add_text_member(json, "text", finding_words(found));
  json += '}';
}

void add_item(std::string& json, const listed_item& item) {
  json += '{';
  add_text_member(json, "name", item.item->name);
  add_member(json, "step", std::to_string(step_index(item.item->step)));
  // Made once, since an item's values all share its line.
  const std::string line = item.line_found ? std::to_string(item.line_number) : "null";
  add_member(json, "line", line);
  add_key(json, "columns");
  // Only the first `scans` entries of the array are written.
  add_numbers(json, std::span(item.item->columns).first(item.item->scans));
  add_key(json, "values");
  json += '[';
  for (const listed_value& value : item.values) {
    next_element(json);
    json += '{';
    add_text_member(json, "label", value.label);
    add_text_member(json, "state", state_name(value.state));
    add_text_member(json, "mark", value_mark(value.state));
    add_member(json, "line", line);
    add_member(json, "column", std::to_string(value.column));
    add_text_member(json, "written", visible_text(value.written, value.written_cut));
    add_text_member(json, "means", value.means);
    // Null unless the value was read, so that `stored` is not taken for a byte the file would
    // hold.
    add_member(json, "stored", was_read(value.state) ? std::to_string(value.stored) : "null");
    add_key(json, "findings");
    add_numbers(json, value.findings);
    json += '}';
  }
  json += "]}";
}

}  // namespace

// Unlike check_report, this does not stop early for a sheet that was not read.
std::string check_document(const sheet_listing& listing, std::string_view sheet,
                           std::string_view setup_file) {
  std::string json = "{";
  add_text_member(json, "sheet", sheet);
  add_text_member(json, "setupFile", setup_file);
  add_member(json, "converts", converts(listing) ? "true" : "false");
  add_key(json, "findings");
  json += '[';
  for (const finding& found : listing.findings) {
    next_element(json);
    add_finding_object(json, found);
  }
  json += ']';
  add_key(json, "items");
  json += '[';
  for (const listed_item& item : listing.items) {
    next_element(json);
    add_item(json, item);
  }
  json += ']';
  add_member(json, "marked", std::to_string(listing.marked));
  add_member(json, "unreadable", std::to_string(listing.unreadable));
  add_member(json, "toFill", std::to_string(listing.to_fill));
  add_member(json, "unreached", std::to_string(listing.unreached));
  const std::string summary = listing_summary(listing);
  // Drops the final character, the line feed that ends a summary such as "Every value is held as
  // written.\n".
  add_text_member(json, "summary", std::string_view(summary).substr(0, summary.size() - 1));
  json += '}';
  return json;
}
