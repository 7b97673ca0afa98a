#pragma once

#include <optional>
#include <span>
#include <string>

// What a request for information prints on the standard output.
struct information {
  std::string text;
  // The bytes of a file, to go out as they are, where a text for reading
  // may take the host's line ends.
  bool file_bytes = false;
};

// What `vardle --help` (or `-h`), `vardle --version` or `vardle --template`
// prints, or nothing for any other arguments (those after the program's
// name). Each is taken only as the sole argument, so that every other count
// still gets the usage message; a sheet named "--help" is reached as
// "./--help".
std::optional<information> information_for(std::span<const char* const> arguments);
