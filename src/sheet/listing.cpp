#include "sheet/listing.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <numeric>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "fail/fail.hpp"
#include "reader/sheet_source.hpp"
#include "sheet/check_texts.hpp"
#include "sheet/finding_words.hpp"
#include "sheet/line_findings.hpp"
#include "sheet/sheet_saving.hpp"
#include "sheet/value_findings.hpp"
#include "sheet/value_rules.hpp"

namespace {

// The text as written; where the read took it all, only its number, which
// leaves out the pattern's own characters ("13," of the gears shows as 13).
std::string_view shown_written(std::string_view line, const value_reading& value) {
  const std::string_view written = written_text(line, value);
  const bool all_read = value.written_from == value.column && value.written_size == value.consumed;
  return all_read ? written.substr(0, value.number_size) : written;
}

using finding_indices = std::vector<std::uint16_t>;

// The findings made from `first` on, as indices.
void add_since(std::size_t first, const std::vector<finding>& found, finding_indices& indices) {
  for (std::size_t at = first; at < found.size(); ++at) {
    indices.push_back(static_cast<std::uint16_t>(at));
  }
}

// The findings about each step's line, made once a step: those about the
// line itself, and a late label's, which every line read after it shares.
struct line_findings {
  std::array<finding_indices, walk_step_count> of_step;
  finding_indices
      missing;  // the label not found (and a late one), which every step after it shares
};

// Adds the findings made from `first` on to those about each step from
// `from` on, `to` left out.
void add_to_steps(std::size_t first, const std::vector<finding>& found, std::size_t from,
                  std::size_t to, line_findings& lines) {
  for (std::size_t step = from; step < to; ++step) {
    add_since(first, found, lines.of_step[step]);
  }
}

line_findings find_in_lines(const walk_trace& trace, std::vector<finding>& found) {
  line_findings lines;
  // A label found only after a line that nearly held it: everything read
  // from its line on may be read from the wrong lines, and every step after
  // it shares its finding, as the values never read do.
  finding_indices late;
  for (std::size_t step = 0; step < trace.steps_found; ++step) {
    const auto walked = static_cast<walk_step>(step);
    finding_indices& of_step = lines.of_step[step];
    if (!late.empty()) {
      of_step = late;
    }
    if (walked == found_by(walked)) {
      const std::size_t first = found.size();
      find_label_found_late(trace, walked, found);
      for (std::size_t at = first; at < found.size(); ++at) {
        if (found[at].kind == finding_kind::label_found_late) {
          late.push_back(static_cast<std::uint16_t>(at));
        }
      }
      add_since(first, found, of_step);
      // What the search passed over tells of the lines read before it: a
      // block longer than the walk takes, or a setup left for another.
      if (step > 0) {
        const std::size_t block_rest = found.size();
        find_block_rest(trace, walked, found);
        const auto last = static_cast<walk_step>(step - 1);
        for (std::size_t before = step_index(found_by(last)) + 1;
             before < step && found.size() > block_rest; ++before) {
          if (block_rest_misreads(trace, walked, walk_steps[before])) {
            add_since(block_rest, found, lines.of_step[before]);
          }
        }
        const std::size_t other_setup = found.size();
        find_other_setup(trace, walked, found);
        add_to_steps(other_setup, found, 0, step, lines);
      }
    }
    const std::size_t first = found.size();
    find_line_slips(trace, walked, found);
    add_since(first, found, of_step);
  }
  lines.missing = late;
  find_setup_after(trace, found);
  const std::size_t first = found.size();
  find_sheet_saving(trace, found);
  if (trace.steps_found < walk_step_count) {
    find_missing_label(trace, static_cast<walk_step>(trace.steps_found), found);
  }
  add_since(first, found, lines.missing);
  return lines;
}

bool has_warning(const finding_indices& indices, const std::vector<finding>& found) {
  return std::any_of(indices.begin(), indices.end(), [&](std::uint16_t index) {
    return severity_of(found[index].kind) == severity::warning;
  });
}

// Adds the values of `item` to the listing's, and the findings about them.
void list_values(const walk_trace& trace, const item_description& item, bool line_found,
                 const line_findings& lines, std::vector<finding>& found,
                 std::vector<listed_value>& values) {
  const step_line& step_line = trace.line_of(item.step);
  const std::string_view line = step_line.text();
  const std::size_t first_column = static_cast<std::size_t>(step_line.column);
  const item_reading& reading = trace.items[item_index(item)];
  const finding_indices& on_line = lines.of_step[step_index(item.step)];
  std::optional<std::uint16_t> unreadable;
  for (std::size_t index = 0; index < item.values; ++index) {
    listed_value& value = values.emplace_back();
    value.label = item.labels[index];
    if (!line_found) {
      value.state = value_state::unreached;
      value.column = scan_column_of(item, index);
      value.findings = lines.missing;
    } else if (index < reading.read) {
      const value_reading& read = reading.values[index];
      value.written = shown_written(line, read);
      value.written_cut = cut_in(kept(step_line), value.written);
      // The row points at the text as written, which may begin before the
      // number the read took.
      value.column = first_column + static_cast<std::size_t>(value.written.data() - line.data());
      value.stored = read.stored;
      value.means = stored_meaning(item.rule, read.stored);
      value.findings = on_line;
      const std::size_t first = found.size();
      if (cut_by_the_read(trace, step_line, read)) {
        find_cut_value(step_line, item, index, read, found);
      }
      find_value_slips(trace, item, index, found);
      add_since(first, found, value.findings);
      value.state = has_warning(value.findings, found) ? value_state::marked : value_state::held;
    } else if (reading.unreadable && index == reading.unreadable->index) {
      value.state = value_state::unreadable;
      value.column = first_column + reading.unreadable->column;
      value.written = text_at(line, reading.unreadable->column);
      value.written_cut = cut_in(kept(step_line), value.written);
      value.findings = on_line;
      const std::size_t first = found.size();
      if (!find_written_apart(trace, item, found)) {
        find_unreadable(trace, item, *reading.unreadable, found);
      }
      unreadable = static_cast<std::uint16_t>(first);
      add_since(first, found, value.findings);
    } else {
      // Not read, since a value before it could not be; what it would read
      // is judged all the same, so that one check shows both.
      value.state = value_state::unreached;
      value.column = first_column + scan_column_of(item, index);
      if (unreadable) {
        value.findings.push_back(*unreadable);
      }
      const std::size_t first = found.size();
      if (is_read_past(reading, index)) {
        if (cut_by_the_read(trace, step_line, reading.values[index])) {
          find_cut_value(step_line, item, index, reading.values[index], found);
        }
        find_value_slips(trace, item, index, found);
        find_would_read(trace, item, index, found);
      } else if (reading.unreadable_past && index == reading.unreadable_past->index) {
        find_unreadable(trace, item, *reading.unreadable_past, found);
        // A blank still to fill past another counts with its item's first,
        // as each of the template's lines does: "19 values to fill".
        const auto blank = std::find_if(
            found.begin() + static_cast<std::ptrdiff_t>(first), found.end(),
            [](const finding& made) { return made.kind == finding_kind::not_filled_in; });
        const bool left_blank =
            unreadable && found[*unreadable].kind == finding_kind::not_filled_in;
        if (blank != found.end() && left_blank) {
          found.resize(first);
        }
      }
      add_since(first, found, value.findings);
    }
  }
}

// Whether a value cannot be read because its blank is not filled in.
bool left_to_fill(const listed_value& value, const std::vector<finding>& found) {
  return value.state == value_state::unreadable &&
         std::any_of(value.findings.begin(), value.findings.end(), [&](std::uint16_t index) {
           return found[index].kind == finding_kind::not_filled_in;
         });
}

constexpr std::size_t count_of_values() {
  std::size_t count = 0;
  for (const item_description& item : sheet_items) {
    count += item.values;
  }
  return count;
}

constexpr std::size_t expected_findings = 16;

// Puts the findings in the order they are said in: errors, warnings, notes,
// each in the file's order; and the rows' indices with them.
void order_findings(sheet_listing& listing) {
  const auto place = [](const finding& found) {
    return std::tuple(severity_of(found.kind), found.span.line, found.span.first);
  };
  // Found in the sheet's order, they often are in order already.
  if (std::is_sorted(
          listing.findings.begin(), listing.findings.end(),
          [&](const finding& one, const finding& other) { return place(one) < place(other); })) {
    return;
  }
  std::vector<std::uint16_t> order(listing.findings.size());
  std::iota(order.begin(), order.end(), std::uint16_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::uint16_t one, std::uint16_t other) {
    return place(listing.findings[one]) < place(listing.findings[other]);
  });
  std::vector<std::uint16_t> moved_to(order.size());
  std::vector<finding> ordered;
  ordered.reserve(order.size());
  for (const std::uint16_t index : order) {
    moved_to[index] = static_cast<std::uint16_t>(ordered.size());
    ordered.push_back(std::move(listing.findings[index]));
  }
  listing.findings = std::move(ordered);
  for (listed_value& value : listing.values) {
    for (std::uint16_t& index : value.findings) {
      index = moved_to[index];
    }
    std::sort(value.findings.begin(), value.findings.end());
  }
}

// "1 value marked X", "2 values marked X", with the words that agree.
void add_count(std::string& out, std::size_t values, const check_texts::counted_text& text) {
  append_message(out, values == 1 ? text.one : text.many, std::to_string(values));
}

}  // namespace

sheet_listing list_items(const walk_trace& trace, std::vector<finding> about_files) {
  sheet_listing listing;
  // Reserved whole, so that the items' parts stay where they are.
  listing.items.reserve(sheet_items.size());
  listing.values.reserve(count_of_values());
  // Most sheets have few findings: room for them, so that none is moved.
  listing.findings.reserve(expected_findings);
  const line_findings lines = find_in_lines(trace, listing.findings);
  for (const item_description& item : sheet_items) {
    const std::size_t first = listing.values.size();
    const bool line_found = step_index(item.step) < trace.steps_found;
    list_values(trace, item, line_found, lines, listing.findings, listing.values);
    const auto values = std::span(listing.values).subspan(first, item.values);
    listing.items.push_back({.item = &item,
                             .line_found = line_found,
                             .line_number = trace.line_of(item.step).number,
                             .values = values});
    for (const listed_value& value : values) {
      listing.marked += value.state == value_state::marked ? 1 : 0;
      listing.unreadable += value.state == value_state::unreadable ? 1 : 0;
      listing.to_fill += left_to_fill(value, listing.findings) ? 1U : 0U;
      listing.unreached += value.state == value_state::unreached ? 1 : 0;
    }
  }
  std::move(about_files.begin(), about_files.end(), std::back_inserter(listing.findings));
  order_findings(listing);
  return listing;
}

sheet_listing unread_listing(finding why) {
  sheet_listing listing;
  listing.read = false;
  listing.findings.push_back(std::move(why));
  return listing;
}

std::string_view value_mark(value_state state) {
  switch (state) {
    case value_state::held:
      return check_texts::held_mark;
    case value_state::marked:
      return check_texts::marked_mark;
    case value_state::unreadable:
      return check_texts::unreadable_mark;
    case value_state::unreached:
      break;
  }
  return check_texts::unreached_mark;
}

std::string listing_summary(const sheet_listing& listing) {
  std::string out;
  if (!listing.read) {
    append_message(out, check_texts::sheet_not_read);
  } else if (!every_value_read(listing)) {
    // Each count there is, the last after ", and ", the others after ", ".
    const std::array<std::pair<std::size_t, const check_texts::counted_text*>, 3> counts{{
        {listing.unreadable - listing.to_fill, &check_texts::unreadable_count},
        {listing.to_fill, &check_texts::to_fill_count},
        {listing.unreached, &check_texts::unreached_count},
    }};
    const auto to_say = static_cast<std::size_t>(std::count_if(
        counts.begin(), counts.end(), [](const auto& count) { return count.first > 0; }));
    std::size_t said = 0;
    for (const auto& [values, text] : counts) {
      if (values == 0) {
        continue;
      }
      if (said > 0) {
        out += said + 1 == to_say ? check_texts::and_count : check_texts::between_words;
      }
      ++said;
      add_count(out, values, *text);
    }
    append_message(out, check_texts::no_setup_file);
    if (listing.marked > 0) {
      add_count(out, listing.marked, check_texts::marked_besides);
    }
    out += '\n';
  } else if (listing.marked == 0) {
    append_message(out, check_texts::every_value_held);
  } else {
    add_count(out, listing.marked, check_texts::marked_count);
  }
  return out;
}
