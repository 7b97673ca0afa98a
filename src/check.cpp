#include "check.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fail.hpp"
#include "host/console.hpp"
#include "reader/sheet_source.hpp"
#include "setup/car_setup.hpp"
#include "setup_name.hpp"
#include "sheet/held_values.hpp"
#include "sheet_files.hpp"
#include "sheet_walk.hpp"

namespace {

// `text` in a column `width` wide, on the left or on the right; a longer
// text takes what it needs.
std::string left(std::string_view text, std::size_t width) {
  std::string padded(text);
  padded.resize(std::max(width, text.size()), ' ');
  return padded;
}
std::string right(std::string_view text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

std::string report(const std::string& setup_path, const std::vector<held_item>& items,
                   const walk_trace& trace, std::size_t& marked) {
  std::string text = setup_path + " would hold:\n";
  text += "  " + left("Item", 19) + left("Value", 6) + right("Line", 5) + "  " + left("Read", 10) +
          right("Stored", 6) + "  Means\n";
  for (const held_item& item : items) {
    const std::uint64_t line = trace.line_number[step_index(item.item->step)];
    for (const held_value& value : item.values) {
      text += value.as_written ? "  " : "! ";
      text += left(item.item->name, 19) + left(value.label, 6) + right(std::to_string(line), 5) +
              "  " + left(value.written, 10) + right(std::to_string(value.stored), 6) + "  " +
              value.means + "\n";
      if (!value.as_written) {
        text += "    " + value.why + "\n";
        ++marked;
      }
    }
  }
  text += marked == 0 ? "Every value is held as written.\n"
                      : std::to_string(marked) + (marked == 1 ? " value" : " values") +
                            " marked !: the file would hold " + (marked == 1 ? "it" : "them") +
                            " other than as written.\n";
  return text;
}

}  // namespace

int check_sheet(const char* typed) {
  // Every check a conversion makes before it writes, in the same order.
  const std::string sheet_path = upper_case_ascii(typed);
  const std::string setup_path = make_setup_name(sheet_path);
  std::filesystem::path found;
  sheet_source sheet = open_sheet(typed, sheet_path, found);
  refuse_replacing_sheet(sheet_path, setup_path);
  setup_destination(found, setup_path);

  sheet.count_lines = true;
  car_setup setup{};
  walk_trace trace;
  walk_sheet(sheet, setup, trace);
  sheet.file.reset();
  stamp_fixed_bytes(setup);

  std::size_t marked = 0;
  const std::string text =
      report(setup_path, held_items(trace.line, encode_setup(setup)), trace, marked);
  if (!write_standard_output(text)) {
    fail("Error: Cannot write to standard output\n");
  }
  return marked == 0 ? 0 : 2;
}
