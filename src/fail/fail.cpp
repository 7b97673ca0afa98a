#include "fail/fail.hpp"

#include <algorithm>

void append_message_text(std::string& message, std::string_view pattern,
                         std::span<const std::string_view> details) {
  std::size_t length = message.size() + pattern.size();
  for (const std::string_view detail : details) {
    length += detail.size();
  }
  message.reserve(length);
  auto detail = details.begin();
  for (std::size_t at = 0;;) {
    const std::size_t mark = pattern.find("%s", at);
    if (mark == std::string_view::npos || detail == details.end()) {
      message += pattern.substr(at);
      return;
    }
    message += pattern.substr(at, mark - at);
    const std::size_t shown_from = message.size();
    message += *detail++;
    std::replace_if(message.begin() + static_cast<std::ptrdiff_t>(shown_from), message.end(),
                    is_control_byte, '?');
    at = mark + 2;
  }
}

std::string message_text(std::string_view pattern, std::span<const std::string_view> details) {
  std::string message;
  append_message_text(message, pattern, details);
  return message;
}

std::string shown_text(std::string_view text) {
  std::string shown(text);
  std::replace_if(shown.begin(), shown.end(), is_control_byte, '?');
  return shown;
}
