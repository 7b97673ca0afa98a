#include "files/file_services.hpp"

#include <array>
#include <cerrno>
#include <string>
#include <utility>

#include "files/file_calls.hpp"
#include "files/temporary_guard.hpp"

namespace files {
namespace fs = std::filesystem;

namespace {

// A stream on an open descriptor; the descriptor is closed if that fails.
file_ptr stream_on(int fd, const char* mode) {
  if (fd < 0) {
    return nullptr;
  }
  file_ptr file(os::stream_of(fd, mode));
  if (!file) {
    os::close_descriptor(fd);
  }
  return file;
}

// A short name of its own, so that it fits wherever the destination's name
// does, with 64 random bits that no one can foretell; nothing when the
// system gives no random numbers.
std::optional<std::string> temporary_name() {
  std::array<unsigned char, 8> bytes{};
  if (!os::random_bytes(bytes)) {
    return std::nullopt;
  }
  static constexpr char digits[] = "0123456789abcdef";
  std::string name = "vardle-";
  for (const unsigned char byte : bytes) {
    name += digits[byte >> 4];
    name += digits[byte & 0xF];
  }
  return name + ".tmp";
}

// As many names as are tried before giving up; another would be taken only
// by a file of that very name, made by chance.
constexpr int most_attempts = 100;

}  // namespace

bool close_file(file_ptr& file) {
  return file && std::fclose(file.release()) == 0;
}

file_ptr open_for_reading(const fs::path& path, file_refusal* why) {
  const int fd = os::open_read_only(path);
  if (fd < 0) {
    refused(why, refusal_of_error(errno, file_refusal::not_readable));
    return nullptr;
  }
  file_ptr file = stream_on(fd, "rb");
  if (!file) {
    refused(why, file_refusal::other);
  }
  return file;
}

std::optional<file_identity> identity_of(std::FILE* file) {
  return os::identity_of_descriptor(os::descriptor_of(file));
}

bool sync_to_storage(std::FILE* file) {
  return std::fflush(file) == 0 && os::sync_descriptor(os::descriptor_of(file));
}

temporary_file::~temporary_file() {
  if (!name.empty()) {
    const fs::path removal = os::removal_name(*directory, name);
    const signals_blocked blocked;
    os::remove_entry(directory->descriptor(), removal.c_str());
    forget_temporary();
  }
}

file_ptr create_temporary(const destination& place, temporary_file& temporary) {
  for (int attempt = 0; attempt < most_attempts; ++attempt) {
    const std::optional<std::string> name = temporary_name();
    if (!name) {
      return nullptr;
    }
    const fs::path removal = os::removal_name(place.directory, *name);
    int fd = -1;
    int error = 0;
    {
      // Created and recorded together: an interrupting signal finds either
      // no file or the file and its record.
      const signals_blocked blocked;
      errno = 0;
      if (record_temporary(place.directory.descriptor(), removal)) {
        fd = os::create_exclusive(place.directory, *name);
        if (fd < 0) {
          forget_temporary();
        }
      }
      error = errno;
    }
    if (fd >= 0) {
      // From here on the file is removed however the run ends, a stream that
      // cannot be made included.
      temporary.directory = &place.directory;
      temporary.name = *name;
      if (!os::take_permissions(fd, place.directory, place.name)) {
        os::close_descriptor(fd);
        return nullptr;
      }
      return stream_on(fd, "w+b");
    }
    if (error != EEXIST) {
      break;
    }
  }
  return nullptr;
}

bool may_create_in(const destination& place, file_refusal* why) {
  return os::may_add_entry(place.directory, why) &&
         os::may_replace_entry(place.directory, place.name, why);
}

file_ptr open_for_update(const temporary_file& temporary) {
  if (temporary.name.empty()) {
    return nullptr;
  }
  return stream_on(os::open_read_write(*temporary.directory, temporary.name), "rb+");
}

move_result move_into_place(temporary_file& temporary, const destination& place,
                            const std::optional<file_identity>& sheet) {
  // What the name leads to now, whatever it led to when it was resolved.
  const std::optional<os::entry> there = os::examine(place.directory, place.name);
  if (!there || there->type == os::entry_type::other) {
    return move_result::failed;
  }
  if (there->type == os::entry_type::regular && sheet && there->identity == *sheet) {
    return move_result::would_replace_sheet;
  }
  {
    // Replaced and forgotten together: a signal handler must never remove
    // the name once it is the destination's.
    const signals_blocked blocked;
    if (!os::rename_within(place.directory, temporary.name, place.name)) {
      return move_result::failed;
    }
    forget_temporary();
  }
  temporary.name.clear();
  os::sync_directory(place.directory);
  return move_result::moved;
}

}  // namespace files
