/*
 * Finds the runs of underscores in a template line and gives them to an item's values by the
 * columns its scans start at. The built-in template is cut at its column ruler and its step lines
 * are found once, on first use; each later lookup of a blank searches the line kept there again.
 */
#include "sheet/template_blanks.hpp"

#include <algorithm>

#include "fail/fail.hpp"
#include "fail/messages.hpp"
#include "reader/sheet_source.hpp"
#include "sheet_template.hpp"

line_blanks blanks_of(std::string_view line) {
  line_blanks found;
  for (std::size_t at = line.find('_');
       at != std::string_view::npos && found.count < found.blanks.size();) {
    // A run that reaches the line's end finds npos, which the minimum turns into the line's size.
    const std::size_t end = std::min(line.find_first_not_of('_', at), line.size());
    found.blanks[found.count++] = {at, end - at};
    at = line.find('_', end);
  }
  return found;
}

std::array<blank, most_item_values> value_blanks(std::string_view line,
                                                 const item_description& item) {
  const line_blanks found = blanks_of(line);
  const auto blanks = std::span(found.blanks).first(found.count);
  std::array<blank, most_item_values> places{};
  const std::size_t per_scan = item.values / item.scans;
  for (std::size_t scan = 0; scan < item.scans; ++scan) {
    auto slot = std::find_if(blanks.begin(), blanks.end(),
                             [&](const blank& b) { return b.start >= item.columns[scan]; });
    // Values of one scan take consecutive blanks: with three to a scan, the second scan fills
    // places 3 to 5. Running out fails before the end is dereferenced.
    for (std::size_t value = 0; value < per_scan; ++value, ++slot) {
      if (slot == blanks.end()) {
        fail(messages::template_without_blank, item.name);
      }
      places[scan * per_scan + value] = *slot;
    }
  }
  return places;
}

std::string_view blank_template() {
  return sheet_template;
}

const template_layout& layout_of_template() {
  static const template_layout layout = [] {
    // The ruler's second row counts from 0; the layout starts with its first.
    const std::size_t ruler = sheet_template.find("\n0123456789");
    // Searching back from before the line feed found gives the start of the row above; with no
    // earlier line feed, npos + 1 wraps to 0.
    const std::size_t ruler_start =
        ruler == std::string_view::npos ? 0 : sheet_template.rfind('\n', ruler - 1) + 1;
    // The trace is not value-initialised: zeroing its 9 KiB whole first
    // costs more than the rest of the decoding's start.
    template_layout found;
    found.text = sheet_template.substr(ruler_start);
    sheet_source source = memory_source(found.text);
    find_step_lines(source, found.trace);
    return found;
  }();
  return layout;
}

blank template_blank(const item_description& item, std::size_t index) {
  return value_blanks(layout_of_template().trace.line(item.step), item)[index];
}
