#include "sheet/decoding.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "fail/fail.hpp"
#include "fail/messages.hpp"
#include "names/setup_name.hpp"
#include "reader/sheet_source.hpp"
#include "setup/car_setup.hpp"
#include "setup/checksum.hpp"
#include "sheet/item_bytes.hpp"
#include "sheet/items.hpp"
#include "sheet/template_blanks.hpp"
#include "sheet/value_rules.hpp"
#include "sheet/walk.hpp"

namespace {

// What the converter writes at every byte no item fills.
setup_bytes converter_bytes() {
  car_setup setup{};
  stamp_fixed_bytes(setup);
  return encode_setup(setup);
}

void refuse_unless_setup_file(std::span<const std::uint8_t> file, std::string_view shown_path) {
  if (file.size() != setup_file_size) {
    fail(messages::not_84_bytes, shown_path);
  }
  if (!std::equal(setup_signature.begin(), setup_signature.end(), file.begin())) {
    fail(messages::no_signature, shown_path);
  }
  const setup_checksum sum = checksum_of(file.first(checksum_offset));
  if (word_at(file, offsetof(car_setup, byte_sum)) != sum.byte_sum ||
      word_at(file, offsetof(car_setup, rotating_sum)) != sum.rotating_sum) {
    fail(messages::checksum_mismatch, shown_path);
  }
}

std::string value_name(const item_description& item, std::size_t index) {
  std::string name(item.name);
  if (const std::string_view label = item.labels[index]; !label.empty()) {
    name += ' ';
    name += label;
  }
  return name;
}

std::string unwritable_warning(std::string_view where, unsigned stored, unsigned given,
                               std::string_view given_text, bool word) {
  const std::string holds = std::to_string(stored);
  const std::string gives = std::to_string(given);
  if (given_text.empty() || given_text == gives) {
    return make_message(word ? messages::word_unwritable : messages::byte_unwritable, where, holds,
                        gives);
  }
  return make_message(word ? messages::word_unwritable_meaning : messages::byte_unwritable_meaning,
                      where, holds, gives, given_text);
}

}  // namespace

std::string file_bytes_words(const file_bytes& bytes) {
  return bytes.size == 1 ? "byte " + std::to_string(bytes.offset)
                         : "bytes " + std::to_string(bytes.offset) + "-" +
                               std::to_string(bytes.offset + bytes.size - 1);
}

namespace {

// Every byte of the first 80 that no sheet writes as the file holds it, or
// that only a text the check marks writes, in `back`'s warnings.
void add_warnings(const setup_bytes& file, decoded_sheet& back) {
  const setup_bytes converter = converter_bytes();
  std::array<const item_description*, checksum_offset> items_at{};
  for (const item_description& item : sheet_items) {
    std::fill_n(items_at.begin() + static_cast<std::ptrdiff_t>(item.offset), item_size(item),
                &item);
  }
  for (std::size_t offset = 0; offset < checksum_offset;) {
    const item_description* item = items_at[offset];
    if (item == nullptr) {
      if (file[offset] != converter[offset]) {
        const bool fixed = is_fixed_byte(offset);
        back.warnings.push_back(unwritable_warning(
            file_bytes_words({offset, 1}) + (fixed ? " (fixed)" : " (never written)"), file[offset],
            converter[offset], "", false));
        back.differs_at.push_back({offset, 1});
      }
      ++offset;
      continue;
    }
    const std::size_t index = (offset - item->offset) / item->width;
    const unsigned stored = stored_value(file, *item, index);
    const unsigned given = nearest_writable(item->rule, stored);
    // Named only for a warning: most values have none.
    const auto where = [&] {
      return file_bytes_words({offset, item->width}) + " (" + value_name(*item, index) + ")";
    };
    if (given != stored) {
      back.warnings.push_back(unwritable_warning(where(), stored, given,
                                                 sheet_text(item->rule, given), item->width == 2));
      back.differs_at.push_back({offset, item->width});
    } else if (!text_kept_as_written(item->rule, stored)) {
      // The sheet gives the byte back, so the files do not differ; but the
      // check of the sheet marks its text, and the driver is told so here.
      // Only the wings, a byte each, have such texts.
      back.warnings.push_back(make_message(messages::byte_marked_text, where(),
                                           std::to_string(stored), sheet_text(item->rule, stored),
                                           item->noun, kept_range(item->rule)));
    }
    offset += item->width;
  }
}

// The template's line with each value of `file` whose item it holds in the
// blank where the item's scan starts. Every blank is as wide as the widest
// text of its item, so no value moves another; a blank no value takes is
// left as spaces.
void add_filled_line(std::string& sheet, std::string_view line, walk_step step,
                     const setup_bytes& file) {
  const line_blanks found = blanks_of(line);
  const std::span<const blank> blanks = std::span(found.blanks).first(found.count);
  std::array<std::string, std::tuple_size_v<decltype(found.blanks)>> texts;
  for (const item_description& item : items_on(step)) {
    const std::array<blank, most_item_values> places = value_blanks(line, item);
    for (std::size_t value = 0; value < item.values; ++value) {
      const auto slot = std::find_if(blanks.begin(), blanks.end(), [&](const blank& b) {
        return b.start == places[value].start;
      });
      texts[static_cast<std::size_t>(slot - blanks.begin())] =
          sheet_text(item.rule, stored_value(file, item, value));
    }
  }
  std::size_t from = 0;
  for (std::size_t at = 0; at < blanks.size(); ++at) {
    const blank& b = blanks[at];
    const std::string& text = texts[at];
    sheet += line.substr(from, b.start - from);
    sheet.append(b.width > text.size() ? b.width - text.size() : 0, ' ');
    sheet += text;
    from = b.start + b.width;
  }
  sheet += line.substr(from);
}

// The sheet that gives `file`: the template from its ruler on, filled.
std::string filled_template(const setup_bytes& file) {
  const template_layout& layout = layout_of_template();
  std::string sheet;
  sheet.reserve(layout.text.size() + 512);
  sheet += "Car setup sheet, read back from its setup file by vardle --decode.\n\n";
  std::size_t from = 0;
  for (const walk_step step : walk_steps) {
    const std::size_t at = static_cast<std::size_t>(layout.trace.line_of(step).offset);
    if (at < from) {
      continue;  // a step that took no line of its own
    }
    sheet += layout.text.substr(from, at - from);
    add_filled_line(sheet, layout.trace.line(step), step, file);
    from = at + layout.trace.line(step).size();
  }
  sheet += layout.text.substr(from);
  return sheet;
}

}  // namespace

decoded_sheet decode_setup(std::span<const std::uint8_t> file, std::string_view shown_path) {
  refuse_unless_setup_file(file, shown_path);
  setup_bytes bytes{};
  std::copy(file.begin(), file.end(), bytes.begin());
  decoded_sheet back{filled_template(bytes), {}, {}};
  add_warnings(bytes, back);
  return back;
}

decode_result decode_in_memory(std::span<const std::uint8_t> file, std::string_view name) {
  decode_result result;
  try {
    result.back = decode_setup(file, upper_case_ascii(name));
    result.ok = true;
  } catch (const run_failure& failure) {
    result.message = failure.message;
  }
  return result;
}
