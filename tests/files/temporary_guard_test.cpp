#include "files/temporary_guard.hpp"

#include <signal.h>

#include <array>

#include <gtest/gtest.h>

namespace {

constexpr std::array<int, 4> ending_signals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Which of the ending signals this thread holds off now.
std::array<bool, 4> blocked_now() {
  sigset_t mask;
  sigemptyset(&mask);
  ::pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  std::array<bool, 4> blocked{};
  for (std::size_t i = 0; i < ending_signals.size(); ++i) {
    blocked[i] = sigismember(&mask, ending_signals[i]) == 1;
  }
  return blocked;
}

// Puts the thread's mask back as it was when the test began.
struct mask_kept {
  sigset_t before;
  mask_kept() { ::pthread_sigmask(SIG_SETMASK, nullptr, &before); }
  mask_kept(const mask_kept&) = delete;
  mask_kept& operator=(const mask_kept&) = delete;
  ~mask_kept() { ::pthread_sigmask(SIG_SETMASK, &before, nullptr); }
};

void set_blocked(std::initializer_list<int> signals) {
  sigset_t mask;
  sigemptyset(&mask);
  for (const int signal : signals) {
    sigaddset(&mask, signal);
  }
  ::pthread_sigmask(SIG_SETMASK, &mask, nullptr);
}

constexpr std::array<bool, 4> all{true, true, true, true};
constexpr std::array<bool, 4> none{};

// A guard made within another changes nothing: the signals stay blocked until
// the outer one goes, and then only those blocked before it stay blocked.
TEST(SignalsBlocked, NestsAndLeavesWhatWasBlockedBefore) {
  const mask_kept kept;
  set_blocked({});
  {
    const files::signals_blocked outer;
    EXPECT_EQ(blocked_now(), all);
    {
      const files::signals_blocked inner;
      EXPECT_EQ(blocked_now(), all);
    }
    EXPECT_EQ(blocked_now(), all) << "the inner guard let the signals in";
  }
  EXPECT_EQ(blocked_now(), none);

  set_blocked({SIGHUP});
  {
    const files::signals_blocked guard;
    EXPECT_EQ(blocked_now(), all);
  }
  EXPECT_EQ(blocked_now(), (std::array<bool, 4>{false, false, true, false}));
}

}  // namespace
