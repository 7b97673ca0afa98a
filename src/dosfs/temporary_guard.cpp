#include "dosfs/temporary_guard.hpp"

#include <array>
#include <csignal>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <stdio.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace dosfs {
namespace {

// Longer paths than this cannot be opened on the hosts the program runs on.
constexpr std::size_t longest_path = 4096;

std::array<std::filesystem::path::value_type, longest_path + 1> temporary_path{};
volatile std::sig_atomic_t temporary_recorded = 0;

// The code that runs only in a process ending by a signal or for want of
// memory is marked for the coverage report: such a process writes no counts.
// GCOVR_EXCL_START
void remove_recorded() {
  if (temporary_recorded != 0) {
#ifdef _WIN32
    ::_wunlink(temporary_path.data());
#else
    ::unlink(temporary_path.data());
#endif
    temporary_recorded = 0;
  }
}
// GCOVR_EXCL_STOP

#ifndef _WIN32

constexpr std::array<int, 4> ending_signals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

sigset_t ending_set() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : ending_signals) {
    sigaddset(&set, signal);
  }
  return set;
}

sigset_t mask_before_hold;

// The default action is back in place on entry (SA_RESETHAND); raising the
// signal again, once the handler returns, ends the process by it.
// GCOVR_EXCL_START
extern "C" void on_ending_signal(int signal) {
  remove_recorded();
  ::raise(signal);
}
// GCOVR_EXCL_STOP

#endif

}  // namespace

#ifdef _WIN32

void guard_temporaries() {}
void hold_signals() {}
void release_signals() {}

#else

void guard_temporaries() {
  ::signal(SIGXFSZ, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = on_ending_signal;
  action.sa_mask = ending_set();
  action.sa_flags = SA_RESETHAND;
  for (const int signal : ending_signals) {
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
      ::sigaction(signal, &action, nullptr);
    }
  }
}

void hold_signals() {
  const sigset_t set = ending_set();
  ::sigprocmask(SIG_BLOCK, &set, &mask_before_hold);
}

void release_signals() {
  ::sigprocmask(SIG_SETMASK, &mask_before_hold, nullptr);
}

#endif

bool record_temporary(const std::filesystem::path& path) {
  const auto& name = path.native();
  if (name.size() > longest_path) {
    return false;
  }
  std::memcpy(temporary_path.data(), name.c_str(), (name.size() + 1) * sizeof(name[0]));
  temporary_recorded = 1;
  return true;
}

void forget_temporary() {
  temporary_recorded = 0;
}

// GCOVR_EXCL_START
void remove_temporary_now() noexcept {
  remove_recorded();
}
// GCOVR_EXCL_STOP

}  // namespace dosfs
