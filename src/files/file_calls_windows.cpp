// rand_s, the system's random numbers, is declared only on request.
#define _CRT_RAND_S

#include "files/file_calls.hpp"

#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace files::os {
namespace fs = std::filesystem;

namespace {

std::optional<file_identity> identity_of_handle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (handle == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(handle, &information)) {
    return std::nullopt;
  }
  return file_identity{
      .device = information.dwVolumeSerialNumber,
      .number = (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

// The temporary, opened so that it may be removed while it is open: the
// console's control handler removes it from another thread at any moment.
// A handle made without security attributes is not inherited.
int open_temporary(const fs::path& path, DWORD disposition) {
  const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    // As the C library's own opening tells a name that is taken.
    const DWORD error = ::GetLastError();
    errno = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? EEXIST : EACCES;
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(handle);
  }
  return fd;
}

}  // namespace

int open_read_only(const fs::path& path) {
  return _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int create_exclusive(const directory_handle& directory, const fs::path& name) {
  return open_temporary(directory.path() / name, CREATE_NEW);
}

int open_read_write(const directory_handle& directory, const fs::path& name) {
  return open_temporary(directory.path() / name, OPEN_EXISTING);
}

int close_descriptor(int fd) {
  return _close(fd);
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

std::optional<file_identity> identity_of_descriptor(int fd) {
  return identity_of_handle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
}

bool random_bytes(std::span<unsigned char> bytes) {
  for (std::size_t at = 0; at < bytes.size(); at += sizeof(unsigned int)) {
    unsigned int number = 0;
    if (rand_s(&number) != 0) {
      return false;
    }
    for (std::size_t i = 0; i < sizeof number && at + i < bytes.size(); ++i) {
      bytes[at + i] = static_cast<unsigned char>(number >> (8 * i));
    }
  }
  return true;
}

std::optional<entry> examine(const directory_handle& directory, const fs::path& name) {
  const fs::path path = directory.path() / name;
  std::error_code error;
  // Through a link, which the move replaces as the system moves it.
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) {
    return entry{};
  }
  if (error) {
    return std::nullopt;
  }
  if (status.type() != fs::file_type::regular) {
    return entry{.type = entry_type::other, .identity = {}};
  }
  // Opened for no access at all, which any sharing allows.
  const HANDLE handle =
      ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  const std::optional<file_identity> identity = identity_of_handle(handle);
  if (handle != INVALID_HANDLE_VALUE) {
    ::CloseHandle(handle);
  }
  if (!identity) {
    return std::nullopt;
  }
  return entry{.type = entry_type::regular, .identity = *identity};
}

// The file the move replaces passes on no permissions here: the new one
// takes those of the directory, as any file made in it does.
bool take_permissions(int, const directory_handle&, const fs::path&) {
  return true;
}

// The directory opened with the right to add a file to it: the system grants
// or refuses it by the directory's access list, the user's token and the
// volume, as it judges a create there, where reading the access list here
// would restate that judgement. The read-only attribute is not asked: the
// system does not hold a directory's creates to it. Wine grants the right
// without asking its host, so there a read-only mount is met by the
// conversion alone.
// Windows keeps no entry to its owner by a directory's mode: whoever may
// add an entry may put one in another's place, as far as the mode goes.
bool may_replace_entry(const directory_handle& /*directory*/, const fs::path& /*name*/,
                       file_refusal* /*why*/) {
  return true;
}

bool may_add_entry(const directory_handle& directory, file_refusal* why) {
  const HANDLE handle = ::CreateFileW(directory.path().c_str(), FILE_ADD_FILE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    refused(why, error == ERROR_WRITE_PROTECT   ? file_refusal::read_only_file_system
                 : error == ERROR_ACCESS_DENIED ? file_refusal::directory_not_writable
                                                : file_refusal::other);
    return false;
  }
  ::CloseHandle(handle);
  return true;
}

// Whatever the case of the existing name, and only once the move has reached
// the disk.
bool rename_within(const directory_handle& directory, const fs::path& from, const fs::path& to) {
  return ::MoveFileExW((directory.path() / from).c_str(), (directory.path() / to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// The move itself waited for the disk.
void sync_directory(const directory_handle&) {}

fs::path removal_name(const directory_handle& directory, const fs::path& name) {
  return directory.path() / name;
}

void remove_entry(int, const fs::path::value_type* name) noexcept {
  _wunlink(name);
}

}  // namespace files::os
