/*
 * Appends JSON to the end of the caller's string and keeps no other state: the string's last
 * character alone decides whether a comma is due, so it must not be empty when a key or an element
 * is added.
 */
#include "sheet/json_writing.hpp"

#include <cstddef>

#include "sheet/visible_text.hpp"

void add_string(std::string& json, std::string_view text) {
  json += '"';
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    const std::size_t size = byte < 0x80 ? 1 : character_size(text.substr(at));
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20 || (byte >= 0x80 && size == 1)) {
      // A control byte, or a byte that begins no UTF-8 sequence, which is
      // taken as the one-byte encodings take it.
      constexpr std::string_view hex = "0123456789abcdef";
      json += "\\u00";
      json += hex[byte >> 4];
      json += hex[byte & 0xF];
    } else {
      json += text.substr(at, size);
    }
    at += size;
  }
  json += '"';
}

void add_key(std::string& json, std::string_view key) {
  // A finished value never ends in an opening brace, so one here means the object has no member
  // yet.
  if (json.back() != '{') {
    json += ',';
  }
  add_string(json, key);
  json += ':';
}

void add_member(std::string& json, std::string_view key, std::string_view value) {
  add_key(json, key);
  json += value;
}

void add_text_member(std::string& json, std::string_view key, std::string_view text) {
  add_key(json, key);
  add_string(json, text);
}

void next_element(std::string& json) {
  if (json.back() != '[') {
    json += ',';
  }
}
