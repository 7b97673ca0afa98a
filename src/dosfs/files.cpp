#include "dosfs/files.hpp"

#include "dosfs/temporary_guard.hpp"

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace dosfs {
namespace fs = std::filesystem;

namespace {

#ifdef _WIN32

int open_read_only(const fs::path& path) {
  return _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int create_exclusive(const fs::path& path) {
  return _wopen(path.c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                _S_IREAD | _S_IWRITE);
}

int open_read_write(const fs::path& path) {
  return _wopen(path.c_str(), _O_RDWR | _O_BINARY | _O_NOINHERIT);
}

int close_descriptor(int fd) {
  return _close(fd);
}

void remove_entry(const fs::path& path) {
  _wunlink(path.c_str());
}

std::FILE* stream_of(int fd, const char* mode) {
  return _fdopen(fd, mode);
}

int descriptor_of(std::FILE* file) {
  return _fileno(file);
}

bool sync_descriptor(int fd) {
  return _commit(fd) == 0;
}

unsigned long process_id() {
  return static_cast<unsigned long>(_getpid());
}

// Replaces `destination` in one step, whatever the case of its existing name,
// and returns only once the move has reached the disk.
bool replace_file(const fs::path& from, const fs::path& destination) {
  return ::MoveFileExW(from.c_str(), destination.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

#else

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

void remove_entry(const fs::path& path) {
  ::unlink(path.c_str());
}

std::FILE* stream_of(int fd, const char* mode) {
  return ::fdopen(fd, mode);
}

int descriptor_of(std::FILE* file) {
  return ::fileno(file);
}

bool sync_descriptor(int fd) {
#if defined(__APPLE__) && defined(F_FULLFSYNC)
  // fsync alone may leave the data in the drive's cache on this system.
  if (::fcntl(fd, F_FULLFSYNC) == 0) {
    return true;
  }
#endif
  return ::fsync(fd) == 0;
}

unsigned long process_id() {
  return static_cast<unsigned long>(::getpid());
}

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

#endif

// A stream on an open descriptor; the descriptor is closed if that fails.
file_ptr stream_on(int fd, const char* mode) {
  if (fd < 0) {
    return nullptr;
  }
  file_ptr file(stream_of(fd, mode));
  if (!file) {
    close_descriptor(fd);
  }
  return file;
}

}  // namespace

bool close_file(file_ptr& file) {
  return file && std::fclose(file.release()) == 0;
}

file_ptr open_for_reading(const fs::path& path) {
  return stream_on(open_read_only(path), "rb");
}

file_ptr open_for_update(const fs::path& path) {
  return stream_on(open_read_write(path), "rb+");
}

bool sync_to_storage(std::FILE* file) {
  return std::fflush(file) == 0 && sync_descriptor(descriptor_of(file));
}

temporary_file::~temporary_file() {
  if (!path.empty()) {
    hold_signals();
    remove_entry(path);
    forget_temporary();
    release_signals();
  }
}

file_ptr create_temporary_beside(const fs::path& destination, temporary_file& temporary) {
  // A short name of its own, so that it fits wherever the destination's
  // name does. The process id keeps two runs apart; the counter steps over
  // names left behind by runs that were killed.
  const std::string prefix = "vardle-" + std::to_string(process_id()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = destination;
    candidate.replace_filename(prefix + std::to_string(attempt) + ".tmp");
    // Created and recorded together: an interrupting signal finds either no
    // file or the file and its record.
    hold_signals();
    int fd = -1;
    errno = 0;
    if (record_temporary(candidate)) {
      fd = create_exclusive(candidate);
      if (fd < 0) {
        forget_temporary();
      }
    }
    const int error = errno;
    release_signals();
    if (fd >= 0) {
      // From here on the file is removed however the run ends, a stream that
      // cannot be made included.
      temporary.path = std::move(candidate);
      return stream_on(fd, "w+b");
    }
    if (error != EEXIST) {
      break;
    }
  }
  return nullptr;
}

bool move_into_place(temporary_file& temporary, const fs::path& destination) {
  // Replaced and forgotten together: a signal handler must never remove the
  // name once it is the destination's.
  hold_signals();
  const bool moved = replace_file(temporary.path, destination);
  if (moved) {
    forget_temporary();
  }
  release_signals();
  if (!moved) {
    return false;
  }
  temporary.path.clear();
  return true;
}

std::optional<bool> same_file(const fs::path& path, const fs::path& existing) {
  std::error_code error;
  if (fs::status(path, error).type() == fs::file_type::not_found) {
    return false;
  }
  const bool same = !error && fs::equivalent(path, existing, error);
  if (error) {
    return std::nullopt;
  }
  return same;
}

}  // namespace dosfs
