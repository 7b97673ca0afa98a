#include "sheet/line_marks.hpp"

#include <string_view>

#include "fail/fail.hpp"
#include "reader/sheet_source.hpp"
#include "sheet/check_texts.hpp"
#include "sheet/line_labels.hpp"
#include "sheet/reasons.hpp"

namespace {

// The step whose label search found the line of `step`: itself, or the
// labelled step its block of lines taken by position follows.
walk_step found_by(walk_step step) {
  while (step_label(step).empty() && step_index(step) > 0) {
    step = static_cast<walk_step>(step_index(step) - 1);
  }
  return step;
}

// "line 12 "packers (mm)" differs from "Packers (mm)" only in case".
std::string passed_words(const passed_label_line& passed, reasons& said) {
  return make_message(check_texts::passed_line, std::to_string(passed.line_number),
                      said.quote(passed.text), passed.how);
}

// A line longer than a read, read as the next line from `column` on.
std::string read_as_next_line(std::uint64_t number, std::uint64_t column) {
  return make_message(check_texts::read_as_next_line, std::to_string(number),
                      std::to_string(max_line_length), std::to_string(column));
}

}  // namespace

std::string cut_line_words(const step_line& line) {
  return read_as_next_line(line.number, line.column + line.size);
}

std::string line_marks(const walk_trace& trace, const item_description& item) {
  const step_line& line = trace.line_of(item.step);
  reasons said;
  if (line.read_again) {
    const std::string number = std::to_string(line.number);
    said.add(check_texts::line_read_again, number, item.name, number);
  } else if (line.column > 0) {
    said.add({read_as_next_line(line.number, line.column)});
  } else if (step_label(item.step).empty()) {
    const std::string_view label = line_label(line.text(), item);
    if (names_another_item(label, item)) {
      said.add(check_texts::labelled_otherwise, std::to_string(line.number), item.name,
               said.quote(label));
    }
  }
  // A carriage return that a line feed does not follow ends no line, though
  // some screens show one there.
  const std::string_view text = line.text();
  for (std::size_t at = text.find('\r'); at != std::string_view::npos;
       at = text.find('\r', at + 1)) {
    if (at + 1 < text.size() && text[at + 1] != '\n') {
      said.add(check_texts::return_inside_line, std::to_string(line.number),
               std::to_string(line.column + at));
      break;
    }
  }
  const walk_step labelled = found_by(item.step);
  if (const auto& passed = trace.line_of(labelled).near_label) {
    said.add(check_texts::label_found_late, step_label(labelled),
             std::to_string(trace.line_of(labelled).number), passed_words(*passed, said));
  }
  return said.finish();
}

std::string near_label_words(const walk_trace& trace, walk_step step) {
  const auto& passed = trace.line_of(step).near_label;
  if (!passed) {
    return {};
  }
  reasons said;
  said.add({passed_words(*passed, said)});
  return said.finish();
}
