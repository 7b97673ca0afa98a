#include "sheet/value_writing.hpp"

#include <algorithm>
#include <optional>

#include "fail/fail.hpp"
#include "fail/messages.hpp"
#include "reader/sheet_source.hpp"
#include "setup/car_setup.hpp"
#include "sheet/item_reading.hpp"
#include "sheet/template_blanks.hpp"
#include "sheet/walk.hpp"

namespace {

// The first step whose line the walk does not find, or reads again because
// the sheet has ended; none when every step has a line of its own.
std::optional<std::size_t> first_step_missing(const walk_trace& trace) {
  for (std::size_t step = 0; step < walk_step_count; ++step) {
    if (step >= trace.steps_found || trace.lines[step].read_again) {
      return step;
    }
  }
  return std::nullopt;
}

// Where the physical line that begins at `offset` ends, before its line end.
std::size_t line_end(std::string_view sheet, std::size_t offset) {
  const std::size_t feed = std::min(sheet.find('\n', offset), sheet.size());
  return feed > offset && sheet[feed - 1] == '\r' ? feed - 1 : feed;
}

// The template's text for the line of `step`: from the end of the line of
// the step before (the lines between them too), or from the first step's
// own line, to the end of this step's line with its line feed.
std::string_view template_text_of(std::size_t step) {
  const template_layout& layout = layout_of_template();
  const auto end_of = [&](std::size_t at) {
    const step_line& line = layout.trace.lines[at];
    return static_cast<std::size_t>(line.offset) + line.size;
  };
  const std::size_t from =
      step == 0 ? static_cast<std::size_t>(layout.trace.lines[0].offset) : end_of(step - 1);
  return layout.text.substr(from, end_of(step) - from);
}

// The line end the sheet's first line has, which a line put in takes too.
std::string_view line_end_of(std::string_view sheet) {
  const std::size_t feed = sheet.find('\n');
  return feed != std::string_view::npos && feed > 0 && sheet[feed - 1] == '\r' ? "\r\n" : "\n";
}

// Puts the template's line of `step` after the sheet's line of the step
// before (the sheet ends in a line feed), in the sheet's own line end.
void insert_step_line(std::string& sheet, const walk_trace& trace, std::size_t step,
                      std::string_view feed) {
  std::string lines;
  for (const char c : template_text_of(step)) {
    lines += c == '\n' ? feed : std::string_view(&c, 1);
  }
  const std::size_t at =
      step == 0 ? 0 : sheet.find('\n', static_cast<std::size_t>(trace.lines[step - 1].offset)) + 1;
  sheet.insert(at, lines);
}

// Where the line holds value `index` of `item`, from..to of the line: the
// number read, or the text where reading it failed; none for a value the
// reading never came to.
struct value_span {
  std::size_t from = 0;
  std::size_t to = 0;
};

// The characters of the item's pattern that are not a conversion: "," for
// the gears, "F/R" for the wings.
std::string pattern_literals(std::string_view pattern) {
  std::string literals;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    if (pattern[at] == '%') {
      at = pattern.find_first_not_of("0123456789", at + 1);
    } else {
      literals += pattern[at];
    }
  }
  return literals;
}

std::optional<value_span> span_of(std::string_view line, const item_description& item,
                                  const item_reading& reading, std::size_t index) {
  if (index < reading.read) {
    const value_reading& value = reading.values[index];
    return value_span{value.column, static_cast<std::size_t>(value.column) + value.number_size};
  }
  if (!reading.unreadable || reading.unreadable->index != index) {
    return std::nullopt;
  }
  // The text up to a space, a tab or a character the pattern holds.
  const std::size_t from = reading.unreadable->column;
  const std::string stops = " \t" + pattern_literals(item.pattern);
  return value_span{from, std::min(line.find_first_of(stops, from), line.size())};
}

// Whether the line holds more in the value's blank than the value and
// spaces or underscores: a line laid out otherwise than the template, such
// as "13,17,21" for the gears, whose blanks would cut into other text.
bool holds_more(std::string_view line, const blank& place, const value_span& value) {
  const std::size_t end = std::min(place.start + place.width, line.size());
  for (std::size_t column = place.start; column < end; ++column) {
    const bool own = column >= value.from && column < value.to;
    if (!own && line[column] != ' ' && line[column] != '_') {
      return true;
    }
  }
  return false;
}

// The text right-aligned in the blank, the line padded to reach it; no text
// puts the underscores back.
void write_in_blank(std::string& sheet, std::size_t line, std::size_t line_size, const blank& place,
                    std::string_view text) {
  std::string filled;
  if (line_size < place.start) {
    filled.assign(place.start - line_size, ' ');
  }
  if (text.empty()) {
    filled.append(place.width, '_');
  } else {
    filled.append(place.width > text.size() ? place.width - text.size() : 0, ' ');
    filled += text;
  }
  const std::size_t from = std::min(place.start, line_size);
  sheet.replace(line + from, std::min(place.start + place.width, line_size) - from, filled);
}

// The text in place of the value's own, in the line's own layout:
// right-aligned in its room and the spaces before it (but the one after
// other text); a longer text takes spaces after the run of characters it
// stands in, as long as one is left, so that what follows keeps its columns
// where it can. No text leaves underscores in the value's room.
void write_over_value(std::string& sheet, std::size_t line, std::string_view text_of_line,
                      value_span value, std::string_view text) {
  std::size_t from = value.from;
  while (value.to - from < text.size() && from > 1 && text_of_line[from - 1] == ' ' &&
         text_of_line[from - 2] == ' ') {
    --from;
  }
  const std::size_t room = value.to - from;
  std::string filled = text.empty() ? std::string(room, '_')
                                    : std::string(room > text.size() ? room - text.size() : 0, ' ');
  if (!text.empty()) {
    filled += text;
  }
  const std::size_t run_end =
      std::min(text_of_line.find_first_of(" \t", value.to), text_of_line.size());
  std::size_t spaces = 0;
  while (run_end + spaces < text_of_line.size() && text_of_line[run_end + spaces] == ' ') {
    ++spaces;
  }
  const std::size_t grown = filled.size() - room;
  sheet.erase(line + run_end, spaces > 1 ? std::min(grown, spaces - 1) : 0);
  sheet.replace(line + from, room, filled);
}

}  // namespace

std::string with_value(std::string_view given, const item_description& item, std::size_t index,
                       std::string_view text) {
  std::string sheet(given.empty() ? blank_template() : given);
  const std::string_view feed = line_end_of(sheet);
  const blank place = template_blank(item, index);
  const std::size_t step = step_index(item.step);
  // Each round gives the sheet one line it lacks, up to the item's own, or
  // writes. A sheet of one line without its line end, its circuit's, takes
  // every round: its line end, then the line of each step after the first.
  for (std::size_t round = 0; round <= walk_step_count; ++round) {
    sheet_source source = memory_source(sheet);
    walk_trace trace;
    car_setup setup{};
    read_every_item(source, setup, trace);
    const std::optional<std::size_t> missing = first_step_missing(trace);
    if (missing && *missing <= step) {
      // The walk does not take a last line without its line feed.
      if (!sheet.ends_with('\n')) {
        sheet += feed;
      } else {
        insert_step_line(sheet, trace, *missing, feed);
      }
      continue;
    }
    const std::size_t line = static_cast<std::size_t>(trace.lines[step].offset);
    const std::string_view text_of_line =
        std::string_view(sheet).substr(line, line_end(sheet, line) - line);
    const item_reading& reading = trace.items[item_index(item)];
    const std::optional<value_span> own = span_of(text_of_line, item, reading, index);
    if (own && holds_more(text_of_line, place, *own)) {
      write_over_value(sheet, line, text_of_line, *own, text);
    } else {
      write_in_blank(sheet, line, text_of_line.size(), place, text);
    }
    return sheet;
  }
  // Every round above puts in a line the walk then finds.
  fail(messages::template_without_blank, item.name);
}
