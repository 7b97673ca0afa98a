#include "commands.hpp"

#include <array>
#include <string_view>

#include "check.hpp"
#include "decode.hpp"
#include "fail.hpp"
#include "host/console.hpp"
#include "run.hpp"
#include "version.hpp"

namespace {

// A mode, taken only as the first of the arguments: with its file as the
// second and last it runs; alone it gets its own usage line, after the
// banner as every usage is. Any other count is the conversion's, which gives
// the usage of a sheet, and a sheet named "--check" is reached as
// "./--check".
struct mode {
  std::string_view name;
  int (*run)(const char* typed);
  std::string_view usage;
};
constexpr std::array<mode, 2> modes{{
    {"--check", check_sheet, "\nUsage: vardle --check htfile\n"},
    {"--decode", decode_setup_file, "\nUsage: vardle --decode setupfile\n"},
}};

}  // namespace

int run_command(std::span<const char* const> arguments) {
  if (arguments.size() == 1 || arguments.size() == 2) {
    const std::string_view command = arguments[0];
    for (const mode& each : modes) {
      if (command != each.name) {
        continue;
      }
      if (arguments.size() == 2) {
        return each.run(arguments[1]);
      }
      write_diagnostic(program_banner);
      fail(each.usage);
    }
  }
  run(arguments);
  return 0;
}
