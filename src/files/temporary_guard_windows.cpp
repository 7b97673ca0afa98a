#include "files/temporary_guard.hpp"

#include <windows.h>

namespace files {
namespace {

// The console's control handler runs on a thread of its own, at any moment.
// Making, renaming or removing the temporary and recording it happen under
// this lock; the handler takes it and never gives it back, so that once it
// has removed the temporary no other can be made before the process ends.
// (A critical section may be taken again by the thread that holds it, as a
// guard made within another is.)
struct lock {
  CRITICAL_SECTION section;
  lock() { ::InitializeCriticalSection(&section); }
  lock(const lock&) = delete;
  lock& operator=(const lock&) = delete;
};
lock temporary_lock;

// Ctrl-C, Ctrl-Break, the console window closed, the user logging off or the
// system shutting down: each ends the process, once the temporary is gone,
// with the status the system gives a process that Ctrl-C ends. (Such a
// process writes no coverage counts, hence the marks.)
// GCOVR_EXCL_START
BOOL WINAPI on_console_event(DWORD) {
  ::EnterCriticalSection(&temporary_lock.section);
  remove_temporary_now();
  ::ExitProcess(STATUS_CONTROL_C_EXIT);
}
// GCOVR_EXCL_STOP

}  // namespace

void guard_temporaries() {
  ::SetConsoleCtrlHandler(on_console_event, TRUE);
}

signals_blocked::signals_blocked() {
  ::EnterCriticalSection(&temporary_lock.section);
}

signals_blocked::~signals_blocked() {
  ::LeaveCriticalSection(&temporary_lock.section);
}

}  // namespace files
