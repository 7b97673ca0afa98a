/*
 * Appends JSON to a string that is itself the only state: its last character tells whether a comma
 * is due, so the opening bracket must be there before the first key or element.
 */
#include "json_writing.hpp"

void add_string(std::string& json, std::string_view text) {
  json += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      constexpr std::string_view hex = "0123456789abcdef";
      json += "\\u00";
      json += hex[static_cast<unsigned char>(c) >> 4];
      json += hex[static_cast<unsigned char>(c) & 0xF];
    } else {
      // Bytes from 0x80 up pass unchanged; without the cast above, a signed char would make them
      // negative and escape them.
      json += c;
    }
  }
  json += '"';
}

void add_key(std::string& json, std::string_view key) {
  if (json.back() != '{') {
    json += ',';
  }
  add_string(json, key);
  json += ':';
}

// `value` goes in as it stands, so it must already be JSON.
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

void add_numbers(std::string& json, std::span<const std::size_t> numbers) {
  json += '[';
  for (const std::size_t number : numbers) {
    next_element(json);
    json += std::to_string(number);
  }
  json += ']';
}
