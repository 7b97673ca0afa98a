#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "fail/messages.hpp"

// The run's one way out after a failure. The message travels to the
// outermost entry: main, which prints it and exits with status 1, or an
// in-process entry (convert_sheet, decode_in_memory), which returns it.
// Unwinding on the way closes the files and removes a setup file that was
// never finished. Nothing between catches it.
struct run_failure {
  std::string message;
};

// The text of `pattern` with each "%s" replaced in turn by one of `details`,
// as shown_text shows it. Only append_message, the item table's message
// (unreadable_message, sheet/item_reading.hpp) and the words of a finding
// (sheet/finding_words.hpp), whose counts are checked when compiled, call
// these two.
std::string message_text(std::string_view pattern, std::span<const std::string_view> details);

// The same text, put at the end of `message`.
void append_message_text(std::string& message, std::string_view pattern,
                         std::span<const std::string_view> details);

// The message of `pattern` (messages.hpp), or the text of a pattern of
// sheet/check_texts.hpp, made with its details and put at the end of `text`:
// a text made of many, such as the check's listing, needs no string for each.
template <std::size_t Details, typename... Detail>
void append_message(std::string& text, message_pattern<Details> pattern, const Detail&... details) {
  static_assert(sizeof...(Detail) == Details, "a message takes one detail for each \"%s\"");
  const std::array<std::string_view, Details> shown{std::string_view(details)...};
  append_message_text(text, pattern.text, shown);
}

// The same, as a text of its own.
template <std::size_t Details, typename... Detail>
std::string make_message(message_pattern<Details> pattern, const Detail&... details) {
  std::string text;
  append_message(text, pattern, details...);
  return text;
}

// Fails with the message of `pattern` and its details.
template <std::size_t Details, typename... Detail>
[[noreturn]] void fail(message_pattern<Details> pattern, const Detail&... details) {
  throw run_failure{make_message(pattern, details...)};
}

// `text` as a message shows it: each control byte (below 0x20, and 0x7F) as
// "?", so that a name cannot move the cursor or colour the terminal; every
// other byte as it is.
std::string shown_text(std::string_view text);

// A byte no screen shows as a character: below 0x20, or 0x7F.
constexpr bool is_control_byte(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}
