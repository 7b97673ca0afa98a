#pragma once

#include <optional>
#include <span>
#include <string>

// The text that `vardle --help` (or `-h`) or `vardle --version` prints on the standard
// output, or nothing for any other arguments (those after the program's
// name). Each is taken only as the sole argument, so that every other count
// still gets the usage message; a sheet named "--help" is reached as
// "./--help".
std::optional<std::string> information_for(std::span<const char* const> arguments);
