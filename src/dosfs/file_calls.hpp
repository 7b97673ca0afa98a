#pragma once

#include <cstdio>
#include <filesystem>

// The host's own calls under the file services, one file of them per host
// (file_calls_posix.cpp, file_calls_windows.cpp). A descriptor is the C
// library's on both; every one is opened so that a child never inherits it.
namespace dosfs::host {

// An existing file, for reading only.
int open_read_only(const std::filesystem::path& path);

// A new file for reading and writing, refused when any entry has the name.
int create_exclusive(const std::filesystem::path& path);

// An existing file for reading and writing, not emptied.
int open_read_write(const std::filesystem::path& path);

int close_descriptor(int fd);

// Removes the entry `name`; safe in a signal handler.
void remove_entry(const std::filesystem::path::value_type* name) noexcept;

std::FILE* stream_of(int fd, const char* mode);
int descriptor_of(std::FILE* file);

// Has the system put what it holds of the file on stable storage.
bool sync_descriptor(int fd);

unsigned long process_id();

// Replaces `destination` by `from` in one step and returns once the move
// will survive a crash.
bool replace_file(const std::filesystem::path& from, const std::filesystem::path& destination);

}  // namespace dosfs::host
