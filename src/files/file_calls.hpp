#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>

#include "fail/file_refusal.hpp"
#include "files/descriptor.hpp"
#include "files/directory_handle.hpp"

// The host's own calls under the file services, one file of them per host
// (file_calls_posix.cpp, file_calls_windows.cpp). A descriptor is the C
// library's on both; every one is opened so that a child never inherits it.
namespace files::os {

// An existing file, for reading only.
int open_read_only(const std::filesystem::path& path);

// A new file `name` in `directory` for reading and writing, refused when any
// entry has the name.
int create_exclusive(const directory_handle& directory, const std::filesystem::path& name);

// The existing file `name` in `directory`, for reading and writing, not
// emptied; never through a link.
int open_read_write(const directory_handle& directory, const std::filesystem::path& name);

std::FILE* stream_of(int fd, const char* mode);
int descriptor_of(std::FILE* file);

// Has the system put what it holds of the file on stable storage.
bool sync_descriptor(int fd);

std::optional<file_identity> identity_of_descriptor(int fd);

// Fills `bytes` from the system's source of random numbers.
bool random_bytes(std::span<unsigned char> bytes);

// What an entry of a directory is, the entry itself and not where a link in
// its place leads.
enum class entry_type { none, regular, other };
struct entry {
  entry_type type = entry_type::none;
  file_identity identity;
};
// Nothing when it cannot be told.
std::optional<entry> examine(const directory_handle& directory, const std::filesystem::path& name);

// Gives the new file open on `fd` the permission bits of the regular file
// `name` in `directory`, and its owner and group as far as this user may;
// nothing when there is no such file. False when the bits cannot be given.
bool take_permissions(int fd, const directory_handle& directory, const std::filesystem::path& name);

// Whether this user may make a new entry in `directory`, as the system
// answers for the user's rights there; makes nothing. Where not, `why`
// (where given) says what the system answered.
bool may_add_entry(const directory_handle& directory, file_refusal* why = nullptr);

// Whether this user may put a new file in place of `name` in `directory`,
// whatever is there: where an entry stands in a directory that keeps its
// entries to their owners, as the system's sticky rule does, only the
// entry's owner, the directory's or a user who may act for any owner
// replaces it. Makes nothing; where not, `why` (where given) says why. It
// may set `why` where it answers yes.
bool may_replace_entry(const directory_handle& directory, const std::filesystem::path& name,
                       file_refusal* why = nullptr);

// Renames `from` to `to` in `directory`, replacing `to` in one step.
bool rename_within(const directory_handle& directory, const std::filesystem::path& from,
                   const std::filesystem::path& to);

// Makes a rename in `directory` durable where the system can.
void sync_directory(const directory_handle& directory);

// The name by which remove_entry finds `name` of `directory` later: the name
// itself where the directory is open as a descriptor, else its whole path.
std::filesystem::path removal_name(const directory_handle& directory,
                                   const std::filesystem::path& name);

// Removes the entry `name` of the directory open as `directory`; safe in a
// signal handler.
void remove_entry(int directory, const std::filesystem::path::value_type* name) noexcept;

}  // namespace files::os
