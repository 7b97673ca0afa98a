/*
 * Describes the sheet's items to a form, turns one value typed there into an edit of the sheet's
 * bytes, and lists the characters nobody sees in a text. Items and values are written in the order
 * of sheet_items, so a position in those arrays is the index that value_written_json takes back.
 * Nothing is kept between calls: the whole sheet comes in with each edit, and just the bytes that
 * change go out.
 */
#include "sheet_form_json.hpp"

#include <algorithm>

#include "sheet/check_texts.hpp"
#include "sheet/items.hpp"
#include "sheet/json_writing.hpp"
#include "sheet/tables.hpp"
#include "sheet/template_blanks.hpp"
#include "sheet/value_rules.hpp"
#include "sheet/value_writing.hpp"
#include "sheet/visible_text.hpp"

namespace {

std::string_view block_of(walk_step step) {
  // The steps compare in the order of the walk, so the rear is tested first: a rear step would
  // pass the front test too.
  if (step >= walk_step::rear_packers_line) {
    return "rear";
  }
  return step >= walk_step::front_packers_line ? "front" : "";
}

// A rule with no list of its own gets an empty array. Stiffnesses are written as texts, like the
// circuit names, so the choices are of one kind.
void add_choices(std::string& json, value_rule rule) {
  json += '[';
  const auto add_stiffnesses = [&](const auto& table) {
    for (const std::int16_t stiffness : table) {
      next_element(json);
      add_string(json, std::to_string(stiffness));
    }
  };
  if (rule == value_rule::circuit_name) {
    for (const std::string_view name : circuit_names) {
      next_element(json);
      add_string(json, name);
    }
  } else if (rule == value_rule::front_anti_roll_index) {
    add_stiffnesses(front_anti_roll_table);
  } else if (rule == value_rule::rear_anti_roll_index) {
    add_stiffnesses(rear_anti_roll_table);
  }
  json += ']';
}

std::string refusal(std::string_view message) {
  std::string json = R"({"ok":false)";
  add_text_member(json, "message", message);
  json += '}';
  return json;
}

}  // namespace

namespace {

// The table's headings, so that the page heads what it shows as the
// listing does.
void add_listing_words(std::string& json) {
  add_key(json, "columnHeadings");
  json += '[';
  for (const std::string_view heading : check_texts::column_headings) {
    next_element(json);
    add_string(json, heading);
  }
  json += ']';
}

}  // namespace

std::string sheet_items_json() {
  std::string json = "{";
  add_listing_words(json);
  add_key(json, "items");
  json += '[';
  for (const item_description& item : sheet_items) {
    next_element(json);
    json += '{';
    add_text_member(json, "name", item.name);
    add_member(json, "step", std::to_string(step_index(item.step)));
    add_text_member(json, "block", block_of(item.step));
    add_member(json, "searched", item.rule == value_rule::circuit_name ? "true" : "false");
    add_text_member(json, "kept", kept_range(item.rule));
    add_key(json, "choices");
    add_choices(json, item.rule);
    add_key(json, "values");
    json += '[';
    for (std::size_t value = 0; value < item.values; ++value) {
      const blank place = template_blank(item, value);
      next_element(json);
      json += '{';
      add_text_member(json, "label", item.labels[value]);
      add_member(json, "column", std::to_string(place.start));
      add_member(json, "width", std::to_string(place.width));
      json += '}';
    }
    json += "]}";
  }
  json += "]}";
  return json;
}

std::string value_written_json(std::string_view sheet, std::size_t item, std::size_t value,
                               std::string_view text) {
  // The item is tested first, as the second test already uses it to index sheet_items.
  if (item >= sheet_items.size() || value >= sheet_items[item].values) {
    return refusal("No such value");
  }
  const item_description& described = sheet_items[item];
  const blank place = template_blank(described, value);
  if (text.find_first_of("\r\n") != std::string_view::npos) {
    return refusal("A value stands on one line");
  }
  // The width is compared with a count of bytes, so a character encoded in two bytes takes two
  // places. An empty text passes.
  if (text.size() > place.width) {
    return refusal("At most " + std::to_string(place.width) + " characters fit its blank");
  }
  const std::string after = with_value(sheet, described, value, text);
  // The edit: what lies between the part both begin with and the part both
  // end with.
  const std::size_t shorter = std::min(sheet.size(), after.size());
  // Compares no further than the shorter text, because std::mismatch with three iterators takes
  // the second range to be as long as the first. When no difference is found, `at` is the shorter
  // length.
  const auto first_difference =
      std::mismatch(sheet.begin(), sheet.begin() + shorter, after.begin());
  const std::size_t at = static_cast<std::size_t>(first_difference.first - sheet.begin());
  std::size_t alike_at_end = 0;
  // The bound keeps the common end from overlapping the common beginning. From "aa" to "aaa", `at`
  // is 2 and no byte is left to match at the end, so one "a" is inserted at 2; unbounded, the
  // count of removed bytes would wrap below zero.
  while (alike_at_end < shorter - at &&
         sheet[sheet.size() - 1 - alike_at_end] == after[after.size() - 1 - alike_at_end]) {
    ++alike_at_end;
  }
  std::string json = R"({"ok":true)";
  add_member(json, "at", std::to_string(at));
  // From "A 12 B" to "A 15 B", `at` is 3 and two bytes are alike at the end, so 6 - 2 - 3 = 1 byte
  // is removed and 53, the byte of "5", inserted. An unchanged sheet removes and inserts nothing.
  add_member(json, "removed", std::to_string(sheet.size() - alike_at_end - at));
  add_key(json, "inserted");
  json += '[';
  for (std::size_t byte = at; byte < after.size() - alike_at_end; ++byte) {
    next_element(json);
    // The cast keeps a byte of 0x80 or more from being written as a negative number where char is
    // signed: 0xe9 gives 233, not -23.
    json += std::to_string(static_cast<unsigned char>(after[byte]));
  }
  json += "]}";
  return json;
}

std::string invisibles_json(std::string_view text) {
  std::string json = "[";
  for (const invisible_place& place : invisible_places(text)) {
    next_element(json);
    // The triple mixes numbers with a text, so its brackets and inner commas are written by hand.
    json += '[' + std::to_string(place.at) + ',' + std::to_string(place.size) + ',';
    add_string(json, place.name);
    json += ']';
  }
  json += ']';
  return json;
}
