/*
 * Ends a run by throwing run_failure, with control bytes in the detail masked.
 */
#include "fail.hpp"

void fail(std::string_view message) {
  throw run_failure{std::string(message)};
}

void fail(std::string_view pattern, std::string_view detail) {
  throw run_failure{message_from(pattern, detail)};
}

std::string message_from(std::string_view pattern, std::string_view detail) {
  std::string message(pattern);
  if (const auto at = message.find("%s"); at != std::string::npos) {
    // Only the first "%s" is replaced, and one inside the detail stays as text.
    message.replace(at, 2, shown_text(detail));
  }
  return message;
}

namespace {

constexpr bool is_control(char c) {
  // The cast keeps UTF-8 bytes from 0x80 up, negative where char is signed, from passing as
  // control bytes.
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

}  // namespace

std::string shown_text(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (is_control(c)) {
      c = '?';
    }
  }
  return shown;
}

bool shows_as_it_is(std::string_view text) {
  for (const char c : text) {
    if (is_control(c)) {
      return false;
    }
  }
  return true;
}
