#include "modes.hpp"

#include <string_view>

#include "check.hpp"
#include "convert.hpp"
#include "decode.hpp"
#include "fail/fail.hpp"
#include "fail/messages.hpp"
#include "host/console.hpp"
#include "version.hpp"

namespace {

// A mode alone, without its file, gets its own usage line, after the banner
// as every usage is.
[[noreturn]] void fail_with_usage(message_pattern<0> usage) {
  write_diagnostic(program_banner);
  fail(usage);
}

}  // namespace

// A mode is taken only as the first of the arguments: with its file as the
// second and last it runs, and alone it gets its usage. Any other count is
// the conversion's, which gives the usage of a sheet, and a sheet named
// "--check" is reached as "./--check". The check's one option, --json,
// stands between it and its file, and alone with it gets its usage too.
int run_chosen_mode(std::span<const char* const> arguments) {
  if (arguments.size() >= 2 && arguments.size() <= 3 &&
      std::string_view(arguments[0]) == "--check" && std::string_view(arguments[1]) == "--json") {
    if (arguments.size() == 2) {
      fail_with_usage(messages::check_usage);
    }
    return check_sheet(arguments[2], check_output::json);
  }
  if (arguments.size() == 1 || arguments.size() == 2) {
    const std::string_view command = arguments[0];
    const bool with_file = arguments.size() == 2;
    if (command == "--check") {
      if (!with_file) {
        fail_with_usage(messages::check_usage);
      }
      return check_sheet(arguments[1], check_output::text);
    }
    if (command == "--decode") {
      if (!with_file) {
        fail_with_usage(messages::decode_usage);
      }
      return decode_setup_file(arguments[1]);
    }
  }
  convert_named_sheet(arguments);
  return 0;
}
