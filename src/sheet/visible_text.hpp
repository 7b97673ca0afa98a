#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Sheet text as a listing shows it. A character nobody can see on a screen
// (a tab, a no-break space, a byte-order mark, a carriage return inside a
// line, Ctrl-Z, any other control character, a character that shapes text
// but shows nothing, a space of another width or script) is shown by a name
// in angle brackets, so that "1250 lb" written with a no-break space does
// not look like a value and its note, and no byte of a sheet can drive the
// reader's terminal. A character is taken whole: a UTF-8 sequence is one.

// The kinds of such characters, as bits, so that a finding can say once
// what each kind it quotes did.
enum invisible_kind : std::uint8_t {
  tab_character = 1,
  no_break_space = 2,
  byte_order_mark = 4,
  carriage_return = 8,
  ctrl_z = 16,
  control_character = 32,
  format_character = 64,
  other_space = 128,
};

// The bytes of the invisible characters that a driver's editor puts in most:
// a byte-order mark, and a no-break space in UTF-8 or in the one-byte
// Western encodings.
inline constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";
inline constexpr std::string_view utf8_no_break_space = "\xC2\xA0";
inline constexpr std::string_view latin1_no_break_space = "\xA0";

// The bytes of the character that `text` begins with: a UTF-8 sequence's
// when they form one, else 1; 0 for no text.
std::size_t character_size(std::string_view text);

// Whether `c` is printable ASCII, which every screen shows as it is; any
// other byte may begin a character nobody sees.
constexpr bool is_printable_ascii(char c) {
  return c >= ' ' && c < 0x7F;
}

// Whether `text` is all printable ASCII: asked before the longer look,
// since most of a sheet is.
constexpr bool printable_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), is_printable_ascii);
}

// Each character of `text` nobody sees: where it begins, its bytes and the
// name visible_text gives it.
struct invisible_place {
  std::size_t at = 0;
  std::size_t size = 0;
  std::string name;
};
std::vector<invisible_place> invisible_places(std::string_view text);

// The bytes at the ends of a part of a line that belong to a character the
// part does not hold whole: the scan counts a byte as a column, so a
// value's column, or the end of a read, may fall inside a character of
// several bytes. Such bytes are named by their codes ("<0xA9>"), so that no
// character is shown cut in two, and none is taken for another: the A0 of
// a cut "à" is no no-break space.
struct cut_ends {
  std::uint8_t before = 0;  // at its start: the end of a character begun before it
  std::uint8_t after = 0;   // at its end: the start of one that goes on after it

  bool operator==(const cut_ends&) const = default;
};

// `text` with each invisible character named: "1250<no-break space>lb"; and
// the bytes of a character its ends cut, by their codes.
std::string visible_text(std::string_view text, cut_ends cut = {});

// The same, put at the end of `out`.
void append_visible_text(std::string& out, std::string_view text, cut_ends cut = {});

// The character that `text` begins with, where it is one of the look-alikes
// of check_texts.hpp: its bytes, its code point and its row there.
struct look_alike_seen {
  std::size_t size = 0;
  char32_t point = 0;
  std::size_t row = 0;
};
std::optional<look_alike_seen> look_alike_at(std::string_view text);

// A code in upper-case hex digits, at least `digits` of them: "2212".
std::string hex_code(char32_t code, std::size_t digits);

// The kinds of invisible character in `text`, ORed.
unsigned invisible_kinds(std::string_view text);

// Where the first character of `kind` stands in `text`, in bytes; the
// text's size when none does.
std::size_t first_invisible(std::string_view text, invisible_kind kind);
