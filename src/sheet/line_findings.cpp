#include "sheet/line_findings.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "reader/sheet_source.hpp"
#include "sheet/finding_words.hpp"
#include "sheet/item_reading.hpp"
#include "sheet/line_labels.hpp"
#include "sheet/value_rules.hpp"
#include "sheet/visible_text.hpp"

namespace {

text_span whole_of(const kept_line& line) {
  return span_in(line, 0, without_line_end(line.text).size());
}

// The one item a line taken by its position holds.
const item_description* item_of(walk_step step) {
  const auto items = items_on(step);
  return items.size() == 1 ? &items.front() : nullptr;
}

// Where the rest of a longer line, the line of `step`, begins inside a
// character that the read before it ended in: the character, whole, and
// where it stands. Only a line taken by its position can begin so (a
// labelled one begins with its label), and the read before it is the step
// before's.
void note_character_cut_by_the_read(const walk_trace& trace, walk_step step, const kept_line& rest,
                                    const item_description* item, std::vector<finding>& found) {
  if (rest.cut.before == 0) {
    return;
  }
  const kept_line begun = kept(trace.lines[step_index(step) - 1]);
  std::string character(begun.text.substr(begun.text.size() - begun.cut.after));
  character += rest.text.substr(0, rest.cut.before);
  // Bytes that make no character of UTF-8 together are named, and no more.
  if (begun.cut.after == 0 || character_size(character) != character.size()) {
    return;
  }
  set_details(add_finding(found, finding_kind::cut_character, rest,
                          span_in(rest, 0, rest.cut.before), item),
              std::move(character), std::to_string(rest.column - begun.cut.after),
              std::to_string(rest.column + rest.cut.before - 1), std::to_string(rest.column));
}

}  // namespace

walk_step found_by(walk_step step) {
  while (step_label(step).empty() && step_index(step) > 0) {
    step = static_cast<walk_step>(step_index(step) - 1);
  }
  return step;
}

void find_line_slips(const walk_trace& trace, walk_step step, std::vector<finding>& found) {
  const step_line& read = trace.line_of(step);
  const kept_line line = kept(read);
  // Made only for a finding: most lines have none.
  const auto number = [&] { return std::to_string(line.number); };
  const item_description* item = item_of(step);
  if (read.read_again) {
    set_details(add_finding(found, finding_kind::line_read_again, line, whole_of(line), item),
                number(), std::string(item != nullptr ? item->name : ""), number());
  } else if (line.column > 0 && without_line_end(line.text).empty()) {
    // A line exactly as long as a read: what is read next is its line end.
    set_details(
        add_finding(found, finding_kind::line_end_read_as_line, line, span_in(line, 0, 0), item),
        number(), std::to_string(line.column));
  } else if (line.column > 0) {
    set_details(add_finding(found, finding_kind::long_line, line, whole_of(line), item), number(),
                std::to_string(max_line_length), std::to_string(line.column));
    note_character_cut_by_the_read(trace, step, line, item, found);
  } else if (step_label(step).empty() && item != nullptr) {
    const std::string_view label = line_label(line.text, *item);
    if (names_another_item(label, *item)) {
      const auto from = static_cast<std::size_t>(label.data() - line.text.data());
      finding& labelled = add_finding(found, finding_kind::labelled_otherwise, line,
                                      span_in(line, from, label.size()), item);
      set_details(labelled, number(), std::string(item->name), std::string(label));
      labelled.cut[2] = cut_in(line, label);
      note_invisible(found, line, label, item);
    }
  }
  // A carriage return that a line feed does not follow ends no line, though
  // some screens show one there.
  const std::string_view text = line.text;
  for (std::size_t at = text.find('\r'); at != std::string_view::npos;
       at = text.find('\r', at + 1)) {
    if (at + 1 < text.size() && text[at + 1] != '\n') {
      set_details(
          add_finding(found, finding_kind::return_inside_line, line, span_in(line, at, 1), item),
          number(), std::to_string(line.column + at));
      break;
    }
  }
}

namespace {

// Whether taking `near`, a line the search for `step`'s label passed over,
// as the step's line would have read other values than the line found: a
// line a driver may have meant, whose every value reads, a circuit named on
// it, and one of them other. A title or a note that only begins like the
// label reads none.
bool near_line_reads_other(const walk_trace& trace, walk_step step, std::string_view near) {
  bool other = false;
  for (const item_description& item : items_on(step)) {
    if (item.rule == value_rule::circuit_name && !circuit_index(near)) {
      return false;
    }
    const item_reading reading = read_item(near, item);
    if (reading.unreadable || reading.read < item.values) {
      return false;
    }
    const item_reading& taken = trace.items[item_index(item)];
    for (std::size_t index = 0; index < item.values; ++index) {
      other = other || index >= taken.read ||
              reading.values[index].stored != taken.values[index].stored;
    }
  }
  return other;
}

// The note about a line that nearly holds `label`.
void note_near_label(const passed_label_line& passed, std::string_view label,
                     std::vector<finding>& found) {
  const kept_line near = kept(passed);
  finding& noted =
      add_finding(found, finding_kind::near_label, near, span_in(near, 0, passed.text.size()));
  set_details(noted, std::to_string(passed.line_number), passed.text,
              near_label_words(passed.way, passed.differences, label));
  noted.cut[1] = cut_in(near, near.text);
  note_invisible(found, near, near.text);
}

}  // namespace

void find_label_found_late(const walk_trace& trace, walk_step step, std::vector<finding>& found) {
  const step_line& read = trace.line_of(step);
  if (!read.near_label) {
    return;
  }
  const passed_label_line& passed = *read.near_label;
  const std::string_view label = step_label(step);
  const kept_line near = kept(passed);
  // A line that would have read the same, or nothing, is only noted.
  if (!near_line_reads_other(trace, step, passed.read)) {
    note_near_label(passed, label, found);
    return;
  }
  finding& late = add_finding(found, finding_kind::label_found_late, near,
                              span_in(near, 0, passed.text.size()));
  set_details(late, std::string(label), std::to_string(read.number),
              std::to_string(passed.line_number), passed.text,
              near_label_words(passed.way, passed.differences, label));
  late.cut[3] = cut_in(near, near.text);
  late.also = span_in(kept(read), 0, label.size());
  note_invisible(found, near, near.text);
}

void find_block_rest(const walk_trace& trace, walk_step step, std::vector<finding>& found) {
  const step_line& read = trace.line_of(step);
  if (read.block_rest.empty()) {
    return;
  }
  // The block's lines follow the labelled line whose search found them.
  const auto last = static_cast<walk_step>(step_index(step) - 1);
  const std::size_t taken = step_index(last) - step_index(found_by(last));
  const kept_line first = kept(read.block_rest.front());
  const std::string_view label = line_label(first.text, items_on(last).front());
  const auto from = static_cast<std::size_t>(label.data() - first.text.data());
  finding& longer =
      add_finding(found, finding_kind::block_longer, first, span_in(first, from, label.size()));
  set_details(longer, std::to_string(first.number), std::string(label),
              count_in_words(taken + read.block_rest.size()), count_in_words(taken));
  longer.cut[1] = cut_in(first, label);
  note_invisible(found, first, label);
}

bool block_rest_misreads(const walk_trace& trace, walk_step step, walk_step block_step) {
  const std::vector<passed_line>& rest = trace.line_of(step).block_rest;
  const bool named_again = std::any_of(rest.begin(), rest.end(), [&](const passed_line& passed) {
    return labelled_as(passed.text, block_step);
  });
  for (std::size_t at = step_index(found_by(block_step)) + 1; at <= step_index(block_step); ++at) {
    if (!labelled_as(trace.line(walk_steps[at]), walk_steps[at])) {
      return true;
    }
  }
  return named_again;
}

void find_other_setup(const walk_trace& trace, walk_step step, std::vector<finding>& found) {
  const step_line& read = trace.line_of(step);
  if (!read.other_setup) {
    return;
  }
  const kept_line other = kept(*read.other_setup);
  set_details(add_finding(found, finding_kind::other_setup_passed, other,
                          span_in(other, 0, other.text.size())),
              std::to_string(other.number), std::string(other.text),
              std::to_string(trace.line_of(walk_step::circuit_line).number));
  note_invisible(found, other, other.text);
}

void find_setup_after(const walk_trace& trace, std::vector<finding>& found) {
  if (!trace.setup_after) {
    return;
  }
  const kept_line after = kept(*trace.setup_after);
  set_details(
      add_finding(found, finding_kind::setup_after, after, span_in(after, 0, setup_label.size())),
      std::to_string(after.number));
}

void find_missing_label(const walk_trace& trace, walk_step step, std::vector<finding>& found) {
  const step_line& read = trace.line_of(step);
  const std::string_view label = step_label(step);
  const kept_line end = kept(read);
  set_details(add_finding(found, finding_kind::label_not_found, end, span_in(end, 0, 0)),
              std::string(label));
  if (read.near_label) {
    note_near_label(*read.near_label, label, found);
  }
}

bool ends_where_read(const walk_trace& trace, const step_line& line) {
  const auto rest =
      std::find_if(trace.lines.begin(), trace.lines.end(), [&](const step_line& next) {
        return next.number == line.number && next.column == line.column + line.size;
      });
  return rest != trace.lines.end() && without_line_end(rest->text()).empty();
}

void find_cut_value(const step_line& line, const item_description& item, std::size_t index,
                    const value_reading& value, std::vector<finding>& found) {
  const kept_line seen = kept(line);
  set_details(add_finding(found, finding_kind::long_line, seen,
                          span_in(seen, value.written_from, value.written_size), &item,
                          static_cast<std::uint8_t>(index)),
              std::to_string(line.number), std::to_string(max_line_length),
              std::to_string(line.column + line.size));
}
