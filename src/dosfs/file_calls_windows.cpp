/*
 * Puts the C runtime's descriptor calls and one Win32 move behind the host functions, so that
 * callers see only descriptors, streams and success flags.
 */
#include "dosfs/file_calls.hpp"

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>

namespace dosfs::host {
namespace fs = std::filesystem;

int open_read_only(const fs::path& path) {
  // Without _O_BINARY the runtime would turn CR LF into LF when reading.
  return _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int create_exclusive(const fs::path& path) {
  // _O_EXCL makes the open fail on a name already taken instead of opening that file.
  return _wopen(path.c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                _S_IREAD | _S_IWRITE);
}

int open_read_write(const fs::path& path) {
  return _wopen(path.c_str(), _O_RDWR | _O_BINARY | _O_NOINHERIT);
}

int close_descriptor(int fd) {
  return _close(fd);
}

void remove_entry(const fs::path::value_type* name) noexcept {
  _wunlink(name);
}

std::FILE* stream_of(int fd, const char* mode) {
  return _fdopen(fd, mode);
}

int descriptor_of(std::FILE* file) {
  return _fileno(file);
}

bool sync_descriptor(int fd) {
  // This reaches only what the descriptor has been given; a stream must be flushed first.
  return _commit(fd) == 0;
}

unsigned long process_id() {
  return static_cast<unsigned long>(_getpid());
}

// Whatever the case of the existing name, and only once the move has reached
// the disk.
bool replace_file(const fs::path& from, const fs::path& destination) {
  // MOVEFILE_COPY_ALLOWED is left out, so a move to another volume fails rather than becoming a
  // copy.
  return ::MoveFileExW(from.c_str(), destination.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace dosfs::host
