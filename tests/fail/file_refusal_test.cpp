#include "fail/file_refusal.hpp"

#include <gtest/gtest.h>

#include <cerrno>

// An error number says what the system refused; a refused permission means
// what the call that met it asked for.
TEST(FileRefusal, IsTheErrorsMeaningForTheCall) {
  using enum file_refusal;
  const struct {
    int error;
    file_refusal denied;
    file_refusal refusal;
  } cases[] = {
      {ENOENT, not_readable, no_such_file},
      {ENOTDIR, read_only_file, no_such_file},
      {EACCES, not_readable, not_readable},
      {EACCES, directory_not_writable, directory_not_writable},
      {EPERM, read_only_file, read_only_file},
      {EROFS, directory_not_writable, read_only_file_system},
      {EROFS, read_only_file, read_only_file_system},
      {ELOOP, not_readable, other},
      {EIO, directory_not_readable, other},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.error);
    EXPECT_EQ(refusal_of_error(test.error, test.denied), test.refusal);
  }
}
