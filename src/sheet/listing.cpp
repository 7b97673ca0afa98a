#include "sheet/listing.hpp"

#include "fail/fail.hpp"
#include "reader/sheet_source.hpp"
#include "sheet/check_texts.hpp"
#include "sheet/line_marks.hpp"
#include "sheet/value_marks.hpp"
#include "sheet/value_rules.hpp"

namespace {

// The text as written; where the read took it all, only its number, which
// leaves out the pattern's own characters ("13," of the gears shows as 13).
std::string_view shown_written(std::string_view line, const value_reading& value) {
  const std::string_view written = written_text(line, value);
  const bool all_read = value.written_from == value.column && value.written_size == value.consumed;
  return all_read ? written.substr(0, value.number_size) : written;
}

// Why the values of a step whose line was not found were not read.
std::string not_found_reason(const walk_trace& trace, walk_step step) {
  const walk_step missing = static_cast<walk_step>(trace.steps_found);
  if (const std::string_view label = step_label(step); step == missing && !label.empty()) {
    std::string why = make_message(check_texts::label_not_found, label);
    if (const std::string near = near_label_words(trace, step); !near.empty()) {
      why += check_texts::between_clauses;
      why += near;
    }
    return why;
  }
  return make_message(check_texts::line_not_found);
}

// Whether the read cut the value's text where its line went on.
bool cut_by_the_read(const step_line& line, const value_reading& value) {
  return line.size == max_line_length && line.text().back() != '\n' &&
         std::size_t{value.written_from} + value.written_size == line.size;
}

// Reasons of the line first, then the value's own.
std::string joined(const std::string& first, const std::string& then) {
  return first.empty()  ? then
         : then.empty() ? first
                        : first + std::string(check_texts::between_clauses) + then;
}

// Adds the values of `item` to the listing's.
void list_values(const walk_trace& trace, const item_description& item, bool line_found,
                 std::vector<listed_value>& values) {
  const step_line& step_line = trace.line_of(item.step);
  const std::string_view line = step_line.text();
  const read_text text{.line = line, .first_column = static_cast<std::size_t>(step_line.column)};
  const item_reading& reading = trace.items[item_index(item)];
  const std::string on_line = line_found ? line_marks(trace, item) : std::string();
  for (std::size_t index = 0; index < item.values; ++index) {
    listed_value& value = values.emplace_back();
    value.label = item.labels[index];
    if (!line_found) {
      value.state = value_state::unreached;
      value.column = scan_column_of(item, index);
      value.why = not_found_reason(trace, item.step);
    } else if (index < reading.read) {
      const value_reading& read = reading.values[index];
      value.written = shown_written(line, read);
      // The row points at the text as written, which may begin before the
      // number the read took.
      value.column =
          text.first_column + static_cast<std::size_t>(value.written.data() - line.data());
      value.stored = read.stored;
      value.means = stored_meaning(item.rule, read.stored);
      const std::string cut = cut_by_the_read(step_line, read) ? cut_line_words(step_line) : "";
      value.why = joined(joined(on_line, cut), value_marks(text, item, reading, index));
      value.state = value.why.empty() ? value_state::held : value_state::marked;
    } else if (reading.unreadable && index == reading.unreadable->index) {
      value.state = value_state::unreadable;
      value.column = text.first_column + reading.unreadable->column;
      value.written = text_at(line, reading.unreadable->column);
      value.why = joined(on_line, unreadable_reason(text, item, reading));
    } else {
      value.state = value_state::unreached;
      value.column = text.first_column + scan_column_of(item, index);
      value.why =
          make_message(check_texts::value_before_unread,
                       value_words(item, reading.unreadable ? reading.unreadable->index : 0));
    }
  }
}

constexpr std::size_t count_of_values() {
  std::size_t count = 0;
  for (const item_description& item : sheet_items) {
    count += item.values;
  }
  return count;
}

}  // namespace

sheet_listing list_items(const walk_trace& trace) {
  sheet_listing listing;
  // Reserved whole, so that the items' parts stay where they are.
  listing.items.reserve(sheet_items.size());
  listing.values.reserve(count_of_values());
  for (const item_description& item : sheet_items) {
    const std::size_t first = listing.values.size();
    const bool line_found = step_index(item.step) < trace.steps_found;
    list_values(trace, item, line_found, listing.values);
    const auto values = std::span(listing.values).subspan(first, item.values);
    listing.items.push_back({.item = &item,
                             .line_found = line_found,
                             .line_number = trace.line_of(item.step).number,
                             .values = values});
    for (const listed_value& value : values) {
      listing.marked += value.state == value_state::marked ? 1 : 0;
      listing.unreadable += value.state == value_state::unreadable ? 1 : 0;
      listing.unreached += value.state == value_state::unreached ? 1 : 0;
    }
  }
  return listing;
}
