#include "check.hpp"

#include <array>
#include <cassert>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fail.hpp"
#include "host/console.hpp"
#include "reader/sheet_source.hpp"
#include "setup/car_setup.hpp"
#include "sheet/held_values.hpp"
#include "sheet_files.hpp"
#include "sheet_walk.hpp"

namespace {

// Text written into room made for it beforehand: the listing is most of
// what --check costs, and appending piece by piece to a string costs more
// than the rest of the run.
struct text_writer {
  char* at;

  void put(std::string_view text) {
    // An empty view may have no data to copy from.
    if (!text.empty()) {
      std::memcpy(at, text.data(), text.size());
      at += text.size();
    }
  }
  // Runs of spaces and numbers' digits are copied `fixed_copy` bytes at a
  // time, whatever their length: a copy of a fixed size needs no call to the
  // library, which a copy of their own size would cost at every column. What
  // it writes beyond them is written over next, and the room made leaves
  // that much to spare. No column is wider, nor a 64-bit number longer.
  static constexpr std::size_t fixed_copy = 20;
  void spaces(std::size_t count) {
    static constexpr char blanks[fixed_copy + 1] = "                    ";
    assert(count <= fixed_copy);
    std::memcpy(at, blanks, fixed_copy);
    at += count;
  }
  // `text` in a column `width` wide, on the left or on the right; a longer
  // text takes what it needs.
  void left(std::string_view text, std::size_t width) {
    put(text);
    spaces(width > text.size() ? width - text.size() : 0);
  }
  // A number on the right of its column.
  void right_number(std::uint64_t number, std::size_t width) {
    std::array<char, fixed_copy> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    const auto size = static_cast<std::size_t>(end - digits.data());
    spaces(width > size ? width - size : 0);
    std::memcpy(at, digits.data(), digits.size());
    at += size;
  }
};

// A number's decimal digits, in `digits`.
std::string_view decimal(std::uint64_t number, std::array<char, 20>& digits) {
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  return {digits.data(), static_cast<std::size_t>(end - digits.data())};
}

constexpr std::string_view heading =
    " would hold:\n  Item               Value  Line  Read      Stored  Means\n";
// The most a value's line takes besides its own texts.
constexpr std::size_t line_room = 2 + 19 + 6 + 20 + 2 + 10 + 20 + 2 + 1 + 4 + 1;

struct listing {
  std::unique_ptr<char[]> text;
  std::size_t size = 0;
};

// The listing, one line a value, and a last line that sums up the marks.
listing report(const std::string& setup_path, const std::vector<held_item>& items,
               const walk_trace& trace, std::size_t& marked) {
  std::size_t room = setup_path.size() + heading.size() + 128 + text_writer::fixed_copy;
  for (const held_item& item : items) {
    for (const held_value& value : item.values) {
      room += line_room + value.written.size() + value.means.size() + value.why.size();
    }
  }
  listing made{std::unique_ptr<char[]>(new char[room])};
  text_writer out{made.text.get()};
  out.put(setup_path);
  out.put(heading);
  std::array<char, 20> digits{};
  for (const held_item& item : items) {
    const std::uint64_t line = trace.line_number[step_index(item.item->step)];
    for (const held_value& value : item.values) {
      out.put(value.as_written ? "  " : "! ");
      out.left(item.item->name, 19);
      // A space after the label even when a long sheet's line number is wide.
      out.left(value.label, 5);
      out.put(" ");
      out.right_number(line, 5);
      out.put("  ");
      out.left(value.written, 10);
      out.right_number(value.stored, 6);
      out.put("  ");
      out.put(value.means);
      out.put("\n");
      if (!value.as_written) {
        out.put("    ");
        out.put(value.why);
        out.put("\n");
        ++marked;
      }
    }
  }
  if (marked == 0) {
    out.put("Every value is held as written.\n");
  } else {
    out.put(decimal(marked, digits));
    out.put(marked == 1 ? " value marked !: the file would hold it other than as written.\n"
                        : " values marked !: the file would hold them other than as written.\n");
  }
  made.size = static_cast<std::size_t>(out.at - made.text.get());
  return made;
}

}  // namespace

int check_sheet(const char* typed) {
  // Every check a conversion makes before it writes, in the same order.
  prepared_conversion prepared = prepare_conversion(typed);
  prepared.sheet.count_lines = true;
  car_setup setup{};
  walk_trace trace;
  walk_sheet(prepared.sheet, setup, trace);
  prepared.sheet.file.reset();
  stamp_fixed_bytes(setup);

  std::size_t marked = 0;
  const listing text = report(prepared.setup_path,
                              held_items(trace.lines(), encode_setup(setup)).items, trace, marked);
  if (!write_standard_output(std::string_view(text.text.get(), text.size))) {
    fail("Error: Cannot write to standard output\n");
  }
  return marked == 0 ? 0 : 2;
}
