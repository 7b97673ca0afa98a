#pragma once

#include <filesystem>

// Keeps a run from leaving its temporary file behind when it is interrupted
// or runs out of memory: the one temporary that exists is recorded where a
// signal handler can reach it without allocating.
namespace dosfs {

// Ignores SIGXFSZ, so that a write beyond the file-size limit fails and is
// reported instead of ending the process silently; and has SIGINT, SIGTERM,
// SIGHUP and SIGQUIT remove the temporary, then end the process by the same
// signal. A signal that was ignored when the program started stays ignored.
void guard_temporaries();

// Holds off the signals above for as long as it exists, so that creating,
// renaming or removing the temporary and recording it happen together. One
// made while another exists changes nothing: the signals stay held until the
// outer one is dropped.
class signals_held {
 public:
  signals_held();
  ~signals_held();
  signals_held(const signals_held&) = delete;
  signals_held& operator=(const signals_held&) = delete;

 private:
  unsigned held_before_ = 0;  // a bit for each of the signals held already
};

// Records `path` as the temporary to remove; false when it is too long to
// record, in which case the file must not be created. Call with signals held.
bool record_temporary(const std::filesystem::path& path);

// Forgets the recorded temporary, which no longer exists under its name.
// Call with signals held.
void forget_temporary();

// Removes the recorded temporary, if any; safe in a signal handler or when
// memory has run out.
void remove_temporary_now() noexcept;

}  // namespace dosfs
