#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>

// Why the system will not open a file, or let one be made at a name, as far
// as the run can tell: what the check says beside the conversion's "Cannot
// open" or "Cannot create", whose words never change. The calls that refuse
// a file tell the refusal where their caller asks for it. Beside the run's
// messages, since the files' layer finds it and the check's words say it.

enum class file_refusal : std::uint8_t {
  no_such_file,            // nothing has the name, nor a directory on its way
  not_readable,            // the file is there, but this user may not read it
  directory_not_readable,  // a directory on its way cannot be searched or listed
  directory,               // the name is a directory's
  not_a_regular_file,      // the name is a device's, a pipe's or a socket's
  read_only_file,          // a file this user may not write has the name
  directory_not_writable,  // this user may not add an entry to the directory
  read_only_file_system,   // the file system is mounted read-only
  kept_by_its_owner,       // a sticky directory keeps another user's file at the name
  link_not_followed,       // a link the system will not follow for this user
  other,                   // anything else the system refuses
};

inline constexpr std::size_t file_refusal_count = static_cast<std::size_t>(file_refusal::other) + 1;

// The refusal that the error `error` (an errno value) of a call stands for,
// where `denied` is what a refused permission means for that call (a file
// not readable, a directory not writable, a file read-only).
constexpr file_refusal refusal_of_error(int error, file_refusal denied) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return file_refusal::no_such_file;
    case EACCES:
    case EPERM:
      return denied;
    case EROFS:
      return file_refusal::read_only_file_system;
    default:
      return file_refusal::other;
  }
}

// Records `refusal` where the caller asked for it (`why` is not null), for
// the one line that refuses: `return refused(why, file_refusal::directory);`.
inline std::nullopt_t refused(file_refusal* why, file_refusal refusal) {
  if (why != nullptr) {
    *why = refusal;
  }
  return std::nullopt;
}
