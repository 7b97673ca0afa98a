#include "dosfs/file_calls.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace dosfs::host {
namespace fs = std::filesystem;

namespace {

#ifdef F_FULLFSYNC
// fsync alone may leave the data in the drive's cache where this exists.
bool flush_drive_cache(int fd) {
  return ::fcntl(fd, F_FULLFSYNC) == 0;
}
#else
bool flush_drive_cache(int) {
  return false;
}
#endif

// Makes a rename in `directory` durable. Some file systems cannot sync a
// directory; the file itself is already on storage, so that is no failure.
void sync_directory(const fs::path& directory) {
  const fs::path name = directory.empty() ? fs::path(".") : directory;
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

int open_read_only(const fs::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

// O_EXCL refuses any existing entry, a dangling link included; 0666 is
// narrowed by the umask like any new file's permissions.
int create_exclusive(const fs::path& path) {
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// Never through a link: the file is the one this run has just made.
int open_read_write(const fs::path& path) {
  return ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
}

int close_descriptor(int fd) {
  return ::close(fd);
}

void remove_entry(const fs::path::value_type* name) noexcept {
  ::unlink(name);
}

std::FILE* stream_of(int fd, const char* mode) {
  return ::fdopen(fd, mode);
}

int descriptor_of(std::FILE* file) {
  return ::fileno(file);
}

bool sync_descriptor(int fd) {
  return flush_drive_cache(fd) || ::fsync(fd) == 0;
}

unsigned long process_id() {
  return static_cast<unsigned long>(::getpid());
}

// A rename replaces the destination in one step; the directory is synced so
// that the new name survives a crash too.
bool replace_file(const fs::path& from, const fs::path& destination) {
  std::error_code error;
  fs::rename(from, destination, error);
  if (error) {
    return false;
  }
  sync_directory(destination.parent_path());
  return true;
}

}  // namespace dosfs::host
