#include "sheet/visible_text.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include "fail/fail.hpp"
#include "sheet/check_texts.hpp"

namespace {

// The characters named by their bytes, longer sequences before the bytes
// they begin with.
struct invisible_character {
  invisible_kind kind;
  std::string_view bytes;
  std::string_view name;
};

constexpr std::array<invisible_character, 6> named_characters{{
    {byte_order_mark, utf8_byte_order_mark, check_texts::byte_order_mark_name},
    {no_break_space, utf8_no_break_space, check_texts::no_break_space_name},
    {no_break_space, latin1_no_break_space, check_texts::no_break_space_name},
    {tab_character, "\t", check_texts::tab_name},
    {carriage_return, "\r", check_texts::carriage_return_name},
    {ctrl_z, "\x1A", check_texts::ctrl_z_name},
}};

// Whether a byte may begin an invisible character: any but printable ASCII,
// which most text is. Looked up, since a listing asks it of every byte it
// quotes.
constexpr std::array<bool, 256> begins_invisible = [] {
  std::array<bool, 256> begins{};
  for (std::size_t byte = 0; byte < begins.size(); ++byte) {
    begins[byte] = !is_printable_ascii(static_cast<char>(byte));
  }
  return begins;
}();

constexpr bool may_begin_invisible(char c) {
  return begins_invisible[static_cast<unsigned char>(c)];
}

// The code point of a UTF-8 sequence of `size` bytes, which character_size
// found whole.
constexpr char32_t code_point(std::string_view sequence, std::size_t size) {
  constexpr std::array<unsigned, 5> lead_bits{0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t point = static_cast<unsigned char>(sequence[0]) & lead_bits[size];
  for (std::size_t at = 1; at < size; ++at) {
    point = (point << 6) | (static_cast<unsigned char>(sequence[at]) & 0x3F);
  }
  return point;
}

// The kind of a code point nobody sees, beyond those named by their bytes,
// or none: the C1 controls; the characters that shape text but show
// nothing (the soft hyphen, the zero-width characters and joiners, the
// direction marks and controls, the line and paragraph separators); and
// the spaces of other widths and scripts.
constexpr unsigned code_point_kind(char32_t point) {
  if (point >= 0x80 && point <= 0x9F) {
    return control_character;
  }
  if (point == 0xAD || (point >= 0x200B && point <= 0x200F) ||
      (point >= 0x2028 && point <= 0x202E) || (point >= 0x2060 && point <= 0x2064) ||
      (point >= 0x2066 && point <= 0x2069)) {
    return format_character;
  }
  if (point == 0x1680 || (point >= 0x2000 && point <= 0x200A) || point == 0x202F ||
      point == 0x205F || point == 0x3000) {
    return other_space;
  }
  return 0;
}

// What `text` begins with, one character: its bytes, and its kind and name
// if nobody sees it (a name empty where it is named by its code).
struct character_seen {
  std::size_t size = 1;
  unsigned kind = 0;
  std::string_view name;
  char32_t point = 0;  // for a UTF-8 sequence named by its code point
};

character_seen look_at(std::string_view text) {
  for (const invisible_character& named : named_characters) {
    if (text.starts_with(named.bytes)) {
      return {.size = named.bytes.size(), .kind = named.kind, .name = named.name, .point = 0};
    }
  }
  const std::size_t size = character_size(text);
  if (size > 1) {
    const char32_t point = code_point(text, size);
    return {.size = size, .kind = code_point_kind(point), .name = {}, .point = point};
  }
  // A byte of no UTF-8 sequence: a control byte of ASCII, or one of the C1
  // controls of the one-byte encodings.
  const auto byte = static_cast<unsigned char>(text.front());
  const bool control = is_control_byte(text.front()) || (byte >= 0x80 && byte <= 0x9F);
  return {.size = 1, .kind = control ? unsigned{control_character} : 0U, .name = {}, .point = 0};
}

// A character nobody sees without a name of its own, by its code: a byte as
// "<0x01>", a UTF-8 character as "<U+200B>".
void append_code_name(std::string& out, std::string_view text, const character_seen& seen) {
  if (seen.size > 1) {
    append_message(out, check_texts::code_point_name, hex_code(seen.point, 4));
  } else {
    append_message(out, check_texts::control_byte_name,
                   hex_code(static_cast<unsigned char>(text.front()), 2));
  }
}

}  // namespace

std::string hex_code(char32_t code, std::size_t digits) {
  constexpr std::string_view hex = "0123456789ABCDEF";
  std::string text;
  for (; code != 0 || text.size() < digits; code >>= 4) {
    text.insert(text.begin(), hex[code & 0xF]);
  }
  return text;
}

std::optional<look_alike_seen> look_alike_at(std::string_view text) {
  const std::size_t size = character_size(text);
  if (size < 2) {
    return std::nullopt;
  }
  const char32_t point = code_point(text, size);
  const auto* row = std::find_if(
      check_texts::look_alikes.begin(), check_texts::look_alikes.end(),
      [&](const check_texts::look_alike_character& each) { return point <= each.last; });
  if (row == check_texts::look_alikes.end() || point < row->first) {
    return std::nullopt;
  }
  return look_alike_seen{.size = size,
                         .point = point,
                         .row = static_cast<std::size_t>(row - check_texts::look_alikes.begin())};
}

std::size_t character_size(std::string_view text) {
  if (text.empty()) {
    return 0;
  }
  const auto lead = static_cast<unsigned char>(text.front());
  const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
  if (size == 1 || lead > 0xF4 || text.size() < size) {
    return 1;
  }
  for (std::size_t at = 1; at < size; ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
      return 1;
    }
  }
  return size;
}

std::string visible_text(std::string_view text, cut_ends cut) {
  std::string shown;
  shown.reserve(text.size());
  append_visible_text(shown, text, cut);
  return shown;
}

namespace {

void append_byte_names(std::string& out, std::string_view bytes) {
  for (const char byte : bytes) {
    append_message(out, check_texts::control_byte_name,
                   hex_code(static_cast<unsigned char>(byte), 2));
  }
}

void append_whole_characters(std::string& out, std::string_view text);

}  // namespace

void append_visible_text(std::string& out, std::string_view text, cut_ends cut) {
  if (cut == cut_ends{}) {
    append_whole_characters(out, text);
    return;
  }
  const std::size_t before = std::min<std::size_t>(cut.before, text.size());
  const std::size_t after = std::min<std::size_t>(cut.after, text.size() - before);
  append_byte_names(out, text.substr(0, before));
  append_whole_characters(out, text.substr(before, text.size() - before - after));
  append_byte_names(out, text.substr(text.size() - after));
}

namespace {

void append_whole_characters(std::string& out, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    // Runs of printable ASCII, which most text is, go in one piece.
    const auto ordinary = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(),
                                       may_begin_invisible);
    const auto run = static_cast<std::size_t>(ordinary - text.begin()) - at;
    out.append(text.substr(at, run));
    at += run;
    if (at == text.size()) {
      break;
    }
    const std::string_view rest = text.substr(at);
    const character_seen seen = look_at(rest);
    if (seen.kind == 0) {
      out.append(rest.substr(0, seen.size));
    } else if (!seen.name.empty()) {
      out += seen.name;
    } else {
      append_code_name(out, rest, seen);
    }
    at += seen.size;
  }
}

}  // namespace

std::vector<invisible_place> invisible_places(std::string_view text) {
  std::vector<invisible_place> places;
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view rest = text.substr(at);
    const character_seen seen =
        may_begin_invisible(rest.front()) ? look_at(rest) : character_seen{};
    if (seen.kind != 0) {
      invisible_place& place = places.emplace_back();
      place.at = at;
      place.size = seen.size;
      if (seen.name.empty()) {
        append_code_name(place.name, rest, seen);
      } else {
        place.name = seen.name;
      }
    }
    at += seen.size;
  }
  return places;
}

unsigned invisible_kinds(std::string_view text) {
  if (printable_ascii(text)) {
    return 0;
  }
  unsigned kinds = 0;
  for (std::size_t at = 0; at < text.size();) {
    const character_seen seen = look_at(text.substr(at));
    kinds |= seen.kind;
    at += seen.size;
  }
  return kinds;
}

std::size_t first_invisible(std::string_view text, invisible_kind kind) {
  for (std::size_t at = 0; at < text.size();) {
    const character_seen seen = look_at(text.substr(at));
    if ((seen.kind & kind) != 0) {
      return at;
    }
    at += seen.size;
  }
  return text.size();
}
