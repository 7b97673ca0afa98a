#include "files/file_calls.hpp"

#include <fcntl.h>
#if defined(__linux__)
#include <linux/capability.h>
#include <sys/syscall.h>
#endif
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace files::os {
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

file_identity identity_from(const struct stat& status) {
  return {.device = static_cast<std::uint64_t>(status.st_dev),
          .number = static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

int open_read_only(const fs::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

// O_EXCL refuses any existing entry, a dangling link included; 0666 is
// narrowed by the umask like any new file's permissions.
int create_exclusive(const directory_handle& directory, const fs::path& name) {
  return ::openat(directory.descriptor(), name.c_str(),
                  O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

int open_read_write(const directory_handle& directory, const fs::path& name) {
  return ::openat(directory.descriptor(), name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
}

int close_descriptor(int fd) {
  return ::close(fd);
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

std::optional<file_identity> identity_of_descriptor(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    return std::nullopt;
  }
  return identity_from(status);
}

bool random_bytes(std::span<unsigned char> bytes) {
  return ::getentropy(bytes.data(), bytes.size()) == 0;
}

std::optional<entry> examine(const directory_handle& directory, const fs::path& name) {
  struct stat status {};
  if (::fstatat(directory.descriptor(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? std::optional<entry>(entry{}) : std::nullopt;
  }
  return entry{.type = S_ISREG(status.st_mode) ? entry_type::regular : entry_type::other,
               .identity = identity_from(status)};
}

bool take_permissions(int fd, const directory_handle& directory, const fs::path& name) {
  struct stat replaced {};
  if (::fstatat(directory.descriptor(), name.c_str(), &replaced, AT_SYMLINK_NOFOLLOW) != 0) {
    // Permissions that cannot be known cannot be kept.
    return errno == ENOENT;
  }
  if (!S_ISREG(replaced.st_mode)) {
    return true;
  }
  // Owner and group first, since a change of owner may clear mode bits. A
  // user who may not give the file away may still give it a group of theirs.
  if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0) {
    ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid);
  }
  return ::fchmod(fd, replaced.st_mode & 0777) == 0;
}

// The kernel's own answer for the effective user, as it judges a create by
// name in the directory: write and search there, a read-only file system, an
// immutable directory and the security modules included.
bool may_add_entry(const directory_handle& directory, file_refusal* why) {
  if (::faccessat(directory.descriptor(), ".", W_OK | X_OK, AT_EACCESS) == 0) {
    return true;
  }
  refused(why, refusal_of_error(errno, file_refusal::directory_not_writable));
  return false;
}

namespace {

// Whether this process may act for any file's owner: root, or on Linux a
// process with the owner-override capability, whoever it is.
bool acts_for_any_owner() {
#if defined(__linux__)
  __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
  std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> data{};
  if (::syscall(SYS_capget, &header, data.data()) == 0) {
    return (data[CAP_FOWNER / 32].effective & (1U << (CAP_FOWNER % 32))) != 0;
  }
#endif
  return ::geteuid() == 0;
}

}  // namespace

bool may_replace_entry(const directory_handle& directory, const fs::path& name, file_refusal* why) {
  // A directory whose mode cannot be told is one this check cannot judge.
  refused(why, file_refusal::other);
  struct stat place {};
  if (::fstat(directory.descriptor(), &place) != 0) {
    return false;
  }
  if ((place.st_mode & S_ISVTX) == 0) {
    return true;
  }
  struct stat entry {};
  if (::fstatat(directory.descriptor(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
    // Nothing to replace, so nothing the rule keeps.
    return errno == ENOENT;
  }
  const uid_t user = ::geteuid();
  refused(why, file_refusal::kept_by_its_owner);
  return entry.st_uid == user || place.st_uid == user || acts_for_any_owner();
}

bool rename_within(const directory_handle& directory, const fs::path& from, const fs::path& to) {
  return ::renameat(directory.descriptor(), from.c_str(), directory.descriptor(), to.c_str()) == 0;
}

// Some file systems cannot sync a directory; the file itself is already on
// storage, so that is no failure. The directory's descriptor may serve for lookups
// only, so the directory is opened for the sync.
void sync_directory(const directory_handle& directory) {
  const int fd = ::openat(directory.descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

fs::path removal_name(const directory_handle&, const fs::path& name) {
  return name;
}

void remove_entry(int directory, const fs::path::value_type* name) noexcept {
  ::unlinkat(directory, name, 0);
}

}  // namespace files::os
