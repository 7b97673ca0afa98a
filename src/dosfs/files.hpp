#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

// The file services the converter needs, the same on every host: binary
// streams opened by path, a new file that never takes over an existing name,
// and replacing a file in one step.
namespace dosfs {

struct file_closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
// A stream that is closed, unchecked, when dropped on a failure path; the
// paths that must know a close succeeded call close_file instead.
using file_ptr = std::unique_ptr<std::FILE, file_closer>;

// Closes the stream and tells whether everything buffered reached the file.
bool close_file(file_ptr& file);

// An existing file, for reading ("rb").
file_ptr open_for_reading(const std::filesystem::path& path);

// An existing file, for reading and writing without emptying it ("rb+");
// a link is never followed.
file_ptr open_for_update(const std::filesystem::path& path);

// Writes what the stream holds and has the system put it on stable storage.
bool sync_to_storage(std::FILE* file);

// A file under a temporary name. Dropping it removes the file unless it was
// moved into place, so a run that fails leaves nothing half-made behind.
struct temporary_file {
  std::filesystem::path path;

  temporary_file() = default;
  temporary_file(const temporary_file&) = delete;
  temporary_file& operator=(const temporary_file&) = delete;
  ~temporary_file();
};

// Creates a new file beside `destination`, under a name of its own that no
// existing entry had, and records it in `temporary`.
file_ptr create_temporary_beside(const std::filesystem::path& destination,
                                 temporary_file& temporary);

// Moves the temporary file over `destination` in one step: `destination` is
// either what it was or the complete new file.
bool move_into_place(temporary_file& temporary, const std::filesystem::path& destination);

// Whether `path` names the file `existing` names (through a hard or symbolic
// link included): false when there is no file at `path`, nothing when that
// cannot be told.
std::optional<bool> same_file(const std::filesystem::path& path,
                              const std::filesystem::path& existing);

}  // namespace dosfs
