#include "commands.hpp"

#include <string_view>

#include "check.hpp"
#include "decode.hpp"
#include "run.hpp"

int run_command(std::span<const char* const> arguments) {
  // Only as the first of exactly two arguments: a sheet named "--check" is
  // still converted by `vardle --check`, as before.
  if (arguments.size() == 2) {
    const std::string_view command = arguments[0];
    if (command == "--check") {
      return check_sheet(arguments[1]);
    }
    if (command == "--decode") {
      return decode_setup_file(arguments[1]);
    }
  }
  run(arguments);
  return 0;
}
