#pragma once

// Whether a text is UTF-8 that a terminal shows as it is, worked out here by
// the encoding's own rules and not by the program's code, so that a fault
// in how the program sizes a character cannot hide itself: this header
// includes nothing of the program's.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The code point that `text` begins with and its size in bytes, where it
// begins with a well-formed UTF-8 sequence: the shortest form, no surrogate,
// nothing beyond U+10FFFF.
struct utf8_character {
  char32_t point = 0;
  std::size_t size = 0;
};

inline std::optional<utf8_character> utf8_character_at(std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned lead = byte(0);
  if (lead < 0x80) {
    return utf8_character{lead, 1};
  }
  std::size_t size = 0;
  char32_t point = 0;
  char32_t lowest = 0;
  if (lead >= 0xC0 && lead < 0xE0) {
    size = 2;
    point = lead & 0x1F;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    size = 3;
    point = lead & 0x0F;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF8) {
    size = 4;
    point = lead & 0x07;
    lowest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < size) {
    return std::nullopt;
  }
  for (std::size_t at = 1; at < size; ++at) {
    if ((byte(at) & 0xC0) != 0x80) {
      return std::nullopt;
    }
    point = (point << 6) | (byte(at) & 0x3F);
  }
  if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    return std::nullopt;
  }
  return utf8_character{point, size};
}

// Where `text` stops being well-formed UTF-8, or none.
inline std::optional<std::size_t> first_malformed(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<utf8_character> character = utf8_character_at(text.substr(at));
    if (!character) {
      return at;
    }
    at += character->size;
  }
  return std::nullopt;
}

// Where `text`, well-formed UTF-8, holds a control character other than the
// line feed (C0, DEL or C1), or none: any of them may move a terminal's
// cursor or begin a command.
inline std::optional<std::size_t> first_control(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<utf8_character> character = utf8_character_at(text.substr(at));
    if (!character) {
      return at;
    }
    const char32_t point = character->point;
    if ((point < 0x20 && point != '\n') || (point >= 0x7F && point <= 0x9F)) {
      return at;
    }
    at += character->size;
  }
  return std::nullopt;
}

// The fault that makes `text` other than plain UTF-8 text, in words: where
// it is, the text before it and the bytes from it in hex; empty when there
// is none.
inline std::string plain_text_fault(std::string_view text) {
  const std::optional<std::size_t> malformed = first_malformed(text);
  const std::optional<std::size_t> control = malformed ? malformed : first_control(text);
  if (!control) {
    return {};
  }
  const std::size_t from = *control > 40 ? *control - 40 : 0;
  std::string fault = malformed ? "not UTF-8 at byte " : "a control character at byte ";
  fault += std::to_string(*control);
  fault += ", after \"";
  fault += text.substr(from, *control - from);
  fault += "\":";
  constexpr std::string_view hex = "0123456789ABCDEF";
  for (const char c : text.substr(*control, 4)) {
    fault += ' ';
    fault += hex[static_cast<unsigned char>(c) >> 4];
    fault += hex[static_cast<unsigned char>(c) & 0xF];
  }
  return fault;
}
