#pragma once

#include <string_view>

// The program's two output streams. Text is UTF-8 (a sheet's name may hold
// any character); on a Windows console it is shown as such whatever the
// console's code page, and everywhere else the bytes go out unchanged.

// Writes a message on the standard error stream.
void write_diagnostic(std::string_view text);

// Writes on the standard output and tells whether all of it got there.
bool write_standard_output(std::string_view text);

// The same for a file's bytes, which reach a file or a pipe as they are: on
// Windows, where the standard output is a text stream that puts a carriage
// return before each line feed, none is added. A console shows them as text.
bool write_standard_output_bytes(std::string_view bytes);
