#include "dosfs/temporary_guard.hpp"

#include <array>
#include <csignal>
#include <cstring>

#include "dosfs/file_calls.hpp"

namespace dosfs {
namespace {

// Longer paths than this cannot be opened on the hosts the program runs on.
constexpr std::size_t longest_path = 4096;

std::array<std::filesystem::path::value_type, longest_path + 1> temporary_path{};
volatile std::sig_atomic_t temporary_recorded = 0;

}  // namespace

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

// The code that runs only in a process ending by a signal or for want of
// memory is marked for the coverage report: such a process writes no counts.
// GCOVR_EXCL_START
void remove_temporary_now() noexcept {
  if (temporary_recorded != 0) {
    host::remove_entry(temporary_path.data());
    temporary_recorded = 0;
  }
}
// GCOVR_EXCL_STOP

}  // namespace dosfs
