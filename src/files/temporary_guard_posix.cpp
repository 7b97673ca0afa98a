#include "files/temporary_guard.hpp"

#include <signal.h>

#include <array>
#include <cstddef>

namespace files {
namespace {

constexpr std::array<int, 4> ending_signals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

sigset_t ending_set() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : ending_signals) {
    sigaddset(&set, signal);
  }
  return set;
}

// The default action is back in place on entry (SA_RESETHAND); raising the
// signal again, once the handler returns, ends the process by it. (Such a
// process writes no coverage counts, hence the marks.)
// GCOVR_EXCL_START
extern "C" void on_ending_signal(int signal) {
  remove_temporary_now();
  ::raise(signal);
}
// GCOVR_EXCL_STOP

}  // namespace

void guard_temporaries() {
  ::signal(SIGXFSZ, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = on_ending_signal;
  action.sa_mask = ending_set();
  action.sa_flags = static_cast<int>(SA_RESETHAND);
  for (const int signal : ending_signals) {
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
      ::sigaction(signal, &action, nullptr);
    }
  }
}

signals_blocked::signals_blocked() {
  const sigset_t set = ending_set();
  sigset_t before;
  sigemptyset(&before);
  ::sigprocmask(SIG_BLOCK, &set, &before);
  for (std::size_t i = 0; i < ending_signals.size(); ++i) {
    if (sigismember(&before, ending_signals[i]) == 1) {
      blocked_before_ |= 1u << i;
    }
  }
}

signals_blocked::~signals_blocked() {
  sigset_t release;
  sigemptyset(&release);
  for (std::size_t i = 0; i < ending_signals.size(); ++i) {
    if ((blocked_before_ & (1u << i)) == 0) {
      sigaddset(&release, ending_signals[i]);
    }
  }
  ::sigprocmask(SIG_UNBLOCK, &release, nullptr);
}

}  // namespace files
