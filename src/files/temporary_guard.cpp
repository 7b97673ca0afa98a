#include "files/temporary_guard.hpp"

#include <array>
#include <csignal>
#include <cstring>

#include "files/file_calls.hpp"

namespace files {
namespace {

// Longer paths than this cannot be opened on the hosts the program runs on.
constexpr std::size_t longest_path = 4096;

std::array<std::filesystem::path::value_type, longest_path + 1> temporary_path{};
volatile std::sig_atomic_t temporary_directory = -1;
volatile std::sig_atomic_t temporary_recorded = 0;

}  // namespace

bool record_temporary(int directory, const std::filesystem::path& name) {
  const auto& text = name.native();
  if (text.size() > longest_path) {
    return false;
  }
  std::memcpy(temporary_path.data(), text.c_str(), (text.size() + 1) * sizeof(text[0]));
  temporary_directory = directory;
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
    os::remove_entry(temporary_directory, temporary_path.data());
    temporary_recorded = 0;
  }
}
// GCOVR_EXCL_STOP

}  // namespace files
