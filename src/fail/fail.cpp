/*
 * Fills message patterns with their details, showing each control byte of a detail as "?";
 * shown_text applies that rule to a text alone.
 */
#include "fail/fail.hpp"

#include <algorithm>

void append_message_text(std::string& message, std::string_view pattern,
                         std::span<const std::string_view> details) {
  for (const std::string_view detail : details) {
    const std::size_t mark = pattern.find("%s");
    // Details left over once the marks run out are dropped; marks left over stay in the text.
    if (mark == std::string_view::npos) {
      break;
    }
    message.append(pattern.data(), mark);
    // Only the rest of the pattern is searched next, so a "%s" inside a detail stays literal.
    pattern.remove_prefix(mark + 2);
    // Most details hold no control byte, and are appended as they are.
    const auto control = std::find_if(detail.begin(), detail.end(), is_control_byte);
    message.append(detail.data(), static_cast<std::size_t>(control - detail.begin()));
    for (auto at = control; at != detail.end(); ++at) {
      message += is_control_byte(*at) ? '?' : *at;
    }
  }
  message += pattern;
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
