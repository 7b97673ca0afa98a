#include "sheet/line_marks.hpp"

#include <string_view>

#include "reader/sheet_source.hpp"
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

std::string line_words(std::uint64_t number) {
  return "line " + std::to_string(number);
}

// "line 12 "packers (mm)" differs from "Packers (mm)" only in case".
std::string passed_words(const passed_label_line& passed, reasons& said) {
  return line_words(passed.line_number) + " " + said.quote(passed.text) + " " + passed.how;
}

// A line longer than a read, read as the next line from `column` on.
std::string read_as_next_line(std::uint64_t number, std::uint64_t column) {
  return line_words(number) + " is longer than " + std::to_string(max_line_length) +
         " characters; from its column " + std::to_string(column) +
         " on it is read as the next line";
}

}  // namespace

std::string cut_line_words(const step_line& line) {
  return read_as_next_line(line.number, line.column + line.size);
}

std::string line_marks(const walk_trace& trace, const item_description& item) {
  const step_line& line = trace.line_of(item.step);
  reasons said;
  if (line.read_again) {
    const std::string number = line_words(line.number);
    said.add({"the sheet ends at ", number, ": ", item.name, " is read from ", number, " again"});
  } else if (line.column > 0) {
    said.add({read_as_next_line(line.number, line.column)});
  } else if (step_label(item.step).empty()) {
    const std::string_view label = line_label(line.text(), item);
    if (names_another_item(label, item)) {
      said.add(
          {line_words(line.number), ", read as ", item.name, ", is labelled ", said.quote(label)});
    }
  }
  // A carriage return that a line feed does not follow ends no line, though
  // some screens show one there.
  const std::string_view text = line.text();
  for (std::size_t at = text.find('\r'); at != std::string_view::npos;
       at = text.find('\r', at + 1)) {
    if (at + 1 < text.size() && text[at + 1] != '\n') {
      said.add({line_words(line.number), " holds a carriage return at column ",
                std::to_string(line.column + at), ", which ends no line: only a line feed does"});
      break;
    }
  }
  const walk_step labelled = found_by(item.step);
  if (const auto& passed = trace.line_of(labelled).near_label) {
    said.add({"\"", step_label(labelled), "\" is first found at ",
              line_words(trace.line_of(labelled).number), ": ", passed_words(*passed, said)});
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
