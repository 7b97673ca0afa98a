#pragma once

// Letters as the sheet's labels and item names have them: ASCII only, since
// a label is matched whatever its case and a byte of any other script is no
// letter of a label.
constexpr bool is_ascii_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr char lower_case_ascii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
