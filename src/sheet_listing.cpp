/*
 * Turns a finished walk into a listing with an entry for every value in the item table, read or
 * not. For each item, list_items has list_values append the values to one shared array, then
 * records a span over those just added and counts their states. A value's state follows from
 * whether its line was found and, if so, from how far the item's reading got.
 */
#include "sheet_listing.hpp"

#include "sheet/value_marks.hpp"
#include "sheet/value_rules.hpp"

namespace {

// The text as written; where the read took it all, only its number, which
// leaves out the pattern's own characters ("13," of the gears shows as 13).
std::string_view shown_written(std::string_view line, const value_reading& value) {
  const std::string_view written = written_text(line, value);
  // Both the start and the length must agree: "13," with all 3 characters consumed and a number of
  // 2 shows as "13", while text that goes on past what was consumed is shown whole.
  const bool all_read = value.written_from == value.column && value.written_size == value.consumed;
  return all_read ? written.substr(0, value.number_size) : written;
}

// Why the values of a step whose line was not found were not read.
std::string not_found_reason(const walk_trace& trace, walk_step step) {
  // Steps are found in order, so the count of those found is also the index of the first one
  // missing: with 2 found, it is front_packers_line. Only that step can name the label searched
  // for; later ones, and steps that take the next line, get the general reason.
  const walk_step missing = static_cast<walk_step>(trace.steps_found);
  if (const std::string_view label = step_label(step); step == missing && !label.empty()) {
    return "not read: the sheet ends before a line that begins \"" + std::string(label) + "\"";
  }
  return "not read: the sheet ends before this item's line is found";
}

// Adds the values of `item` to the listing's.
void list_values(const walk_trace& trace, const item_description& item, bool line_found,
                 std::vector<listed_value>& values) {
  const std::string_view line = trace.line(item.step);
  const item_reading& reading = trace.items[item_index(item)];
  for (std::size_t index = 0; index < item.values; ++index) {
    listed_value& value = values.emplace_back();
    value.label = item.labels[index];
    if (!line_found) {
      value.state = value_state::unreached;
      value.column = scan_column_of(item, index);
      value.why = not_found_reason(trace, item.step);
    } else if (index < reading.read) {
      // Values are read in order, so those below `read` have a reading, the next may be the
      // unreadable one, and the rest were never tried.
      const value_reading& read = reading.values[index];
      value.column = read.column;
      value.written = shown_written(line, read);
      value.stored = read.stored;
      value.means = stored_meaning(item.rule, read.stored);
      value.why = value_marks(line, item, reading, index);
      // An empty reason is what tells a held value from a marked one.
      value.state = value.why.empty() ? value_state::held : value_state::marked;
    } else if (reading.unreadable && index == reading.unreadable->index) {
      value.state = value_state::unreadable;
      value.column = reading.unreadable->column;
      value.written = text_at(line, value.column);
      value.why = unreadable_reason(line, item, reading);
    } else {
      value.state = value_state::unreached;
      value.column = scan_column_of(item, index);
      // If gear 3 fails, the gears after it say "since gear 3 could not be"; with no failure
      // recorded, the item's first value is named.
      value.why = "not read, since " +
                  value_words(item, reading.unreadable ? reading.unreadable->index : 0) +
                  " could not be";
    }
  }
}

// Must equal what list_values appends over all items: a smaller reserve would let the array
// reallocate and leave earlier spans dangling.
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
                             .line_number = trace.line_number[step_index(item.step)],
                             .values = values});
    // Held values are not counted; they are what remains of the total.
    for (const listed_value& value : values) {
      listing.marked += value.state == value_state::marked ? 1 : 0;
      listing.unreadable += value.state == value_state::unreadable ? 1 : 0;
      listing.unreached += value.state == value_state::unreached ? 1 : 0;
    }
  }
  return listing;
}
