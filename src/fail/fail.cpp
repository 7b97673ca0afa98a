#include "fail/fail.hpp"

#include <algorithm>

std::string message_text(std::string_view pattern, std::span<const std::string_view> details) {
  std::string message;
  auto detail = details.begin();
  for (std::size_t at = 0;;) {
    const std::size_t mark = pattern.find("%s", at);
    if (mark == std::string_view::npos || detail == details.end()) {
      message += pattern.substr(at);
      return message;
    }
    message += pattern.substr(at, mark - at);
    message += shown_text(*detail++);
    at = mark + 2;
  }
}

std::string shown_text(std::string_view text) {
  std::string shown(text);
  std::replace_if(shown.begin(), shown.end(), is_control_byte, '?');
  return shown;
}
