#include "dosfs/files.hpp"

#include "dosfs/file_calls.hpp"
#include "dosfs/temporary_guard.hpp"

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace dosfs {
namespace fs = std::filesystem;

namespace {

// A stream on an open descriptor; the descriptor is closed if that fails.
file_ptr stream_on(int fd, const char* mode) {
  if (fd < 0) {
    return nullptr;
  }
  file_ptr file(host::stream_of(fd, mode));
  if (!file) {
    host::close_descriptor(fd);
  }
  return file;
}

}  // namespace

bool close_file(file_ptr& file) {
  return file && std::fclose(file.release()) == 0;
}

file_ptr open_for_reading(const fs::path& path) {
  return stream_on(host::open_read_only(path), "rb");
}

file_ptr open_for_update(const fs::path& path) {
  return stream_on(host::open_read_write(path), "rb+");
}

bool sync_to_storage(std::FILE* file) {
  return std::fflush(file) == 0 && host::sync_descriptor(host::descriptor_of(file));
}

temporary_file::~temporary_file() {
  if (!path.empty()) {
    const signals_held held;
    host::remove_entry(path.c_str());
    forget_temporary();
  }
}

file_ptr create_temporary_beside(const fs::path& destination, temporary_file& temporary) {
  // A short name of its own, so that it fits wherever the destination's
  // name does. The process id keeps two runs apart; the counter steps over
  // names left behind by runs that were killed.
  const std::string prefix = "vardle-" + std::to_string(host::process_id()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = destination;
    candidate.replace_filename(prefix + std::to_string(attempt) + ".tmp");
    // Created and recorded together: an interrupting signal finds either no
    // file or the file and its record.
    int fd = -1;
    int error = 0;
    {
      const signals_held held;
      errno = 0;
      if (record_temporary(candidate)) {
        fd = host::create_exclusive(candidate);
        if (fd < 0) {
          forget_temporary();
        }
      }
      error = errno;
    }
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
  {
    const signals_held held;
    if (!host::replace_file(temporary.path, destination)) {
      return false;
    }
    forget_temporary();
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
