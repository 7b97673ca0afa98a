#include "main.hpp"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "fail/fail.hpp"
#include "fail/messages.hpp"
#include "files/temporary_guard.hpp"
#include "host/console.hpp"
#include "information.hpp"
#include "modes.hpp"

namespace {

// Memory that runs out ends the run like any failure, with one message and
// nothing left behind. It ends here, without unwinding, because unwinding
// itself may need the memory that is missing. (Such a process writes no
// coverage counts, hence the marks.)
// GCOVR_EXCL_START
[[noreturn]] void out_of_memory() {
  files::remove_temporary_now();
  const std::string_view message = messages::out_of_memory.text;
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::_Exit(1);
}
// GCOVR_EXCL_STOP

}  // namespace

int answer_command_line(std::span<const char* const> arguments) {
  files::guard_temporaries();
  std::set_new_handler(out_of_memory);
  if (const std::optional<information> shown = information_for(arguments)) {
    if (shown->file_bytes ? write_standard_output_bytes(shown->text)
                          : write_standard_output(shown->text)) {
      return 0;
    }
    write_diagnostic(messages::cannot_write_output.text);
    return 1;
  }
  try {
    return run_chosen_mode(arguments);
  } catch (const run_failure& failure) {
    write_diagnostic(failure.message);
    return 1;
  }
  return 0;
}
