#pragma once

#include <filesystem>

// Keeps a run from leaving its temporary file behind when it is interrupted
// or runs out of memory: the one temporary that exists is recorded where a
// signal handler can reach it without allocating.
namespace files {

// Ignores SIGXFSZ, so that a write beyond the file-size limit fails and is
// reported instead of ending the process silently; and has SIGINT, SIGTERM,
// SIGHUP and SIGQUIT remove the temporary, then end the process by the same
// signal. A signal that was ignored when the program started stays ignored.
// On Windows, the console's events that end a process (Ctrl-C, Ctrl-Break,
// the window closed) remove the temporary before the process ends.
void guard_temporaries();

// Blocks the signals (or console events) above for as long as it exists,
// so that creating, renaming or removing the temporary and recording it
// happen together. One made while another exists changes nothing: they stay
// blocked until the outer one is dropped.
class signals_blocked {
 public:
  signals_blocked();
  ~signals_blocked();
  signals_blocked(const signals_blocked&) = delete;
  signals_blocked& operator=(const signals_blocked&) = delete;

 private:
  unsigned blocked_before_ = 0;  // a bit for each of the signals blocked already
};

// Records the entry `name` of the directory open as `directory` as the
// temporary to remove; false when it is too long to record, in which case
// the file must not be created. Call with signals blocked.
bool record_temporary(int directory, const std::filesystem::path& name);

// Forgets the recorded temporary, which no longer exists under its name.
// Call with signals blocked.
void forget_temporary();

// Removes the recorded temporary, if any; safe in a signal handler or when
// memory has run out.
void remove_temporary_now() noexcept;

}  // namespace files
