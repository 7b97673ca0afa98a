#pragma once

#include <string>
#include <string_view>

// Writing JSON documents (the check's, and the page's answers), a member or
// an element at a time, onto the end of `json`.

// A JSON string, always valid UTF-8. The program's own names and messages
// are UTF-8, but a sheet's text (a value as written, a label, a sheet
// decoded) carries the sheet's own bytes, which need not be: a UTF-8
// sequence passes as it is, and any other byte from 0x80 up is taken as the
// ISO 8859-1 takes it: as the character of its code.
void add_string(std::string& json, std::string_view text);

// A member's key, after a comma unless it is the object's first.
void add_key(std::string& json, std::string_view key);

// A member of the object being written, its value already in JSON.
void add_member(std::string& json, std::string_view key, std::string_view value);

void add_text_member(std::string& json, std::string_view key, std::string_view text);

// Opens the next element of the array being written.
void next_element(std::string& json);

// An array of the numbers of `numbers`, a range of them.
void add_numbers(std::string& json, const auto& numbers) {
  json += '[';
  for (const auto number : numbers) {
    next_element(json);
    json += std::to_string(number);
  }
  json += ']';
}
