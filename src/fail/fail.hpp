#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The run's one way out after a failure. The message travels to the
// outermost entry: main, which prints it and exits with status 1, or an
// in-process entry (convert_sheet, read_back_in_memory), which returns it.
// Unwinding on the way closes the files and removes a setup file that was
// never finished. Nothing between catches it.
struct run_failure {
  std::string message;
};

// The message of `pattern` (messages.hpp), each "%s" replaced in turn by one
// of `details`, as shown_text shows it.
std::string make_message(std::string_view pattern,
                         std::initializer_list<std::string_view> details = {});

// Fails with the message of `pattern` and its detail, if it has one.
[[noreturn]] void fail(std::string_view pattern);
[[noreturn]] void fail(std::string_view pattern, std::string_view detail);

// `text` as a message shows it: each control byte (below 0x20, and 0x7F) as
// "?", so that a name cannot move the cursor or colour the terminal; every
// other byte as it is.
std::string shown_text(std::string_view text);

// Whether shown_text gives `text` unchanged: it holds no control byte.
bool shows_as_it_is(std::string_view text);
