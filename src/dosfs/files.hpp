#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

// The file services the converter needs, the same on every host: binary
// streams, a directory held for the whole write of a file into it, a new
// file that never takes over an existing name, and replacing a file in one
// step.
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

// Which file a name or a stream leads to: the same for every name of it.
struct file_identity {
  std::uint64_t device = 0;
  std::uint64_t number = 0;
  friend bool operator==(const file_identity&, const file_identity&) = default;
};

// The identity of the file that `file` is open on; nothing when it cannot be
// told.
std::optional<file_identity> identity_of(std::FILE* file);

// A directory held from the moment a name in it is resolved until the write
// into it is done, so that the directory renamed, or a link on the way to it
// switched, changes nothing for the write: every step happens in the
// directory first found. Where the host has no calls relative to a held
// directory (Windows), it is kept by its path.
class held_directory {
 public:
  held_directory() = default;
  explicit held_directory(int descriptor) : descriptor_(descriptor) {}
  explicit held_directory(std::filesystem::path path) : path_(std::move(path)) {}
  held_directory(held_directory&& other) noexcept;
  held_directory& operator=(held_directory&& other) noexcept;
  ~held_directory();

  explicit operator bool() const { return descriptor_ >= 0 || !path_.empty(); }
  int descriptor() const { return descriptor_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  int descriptor_ = -1;
  std::filesystem::path path_;
};

// Where a file is to be written: its directory, held, and its name there,
// with the identity of the file that has that name now, if any.
struct destination {
  held_directory directory;
  std::filesystem::path name;
  std::optional<file_identity> existing;
};

// A file under a temporary name in a held directory. Dropping it removes the
// file unless it was moved into place, so a run that fails leaves nothing
// half-made behind.
struct temporary_file {
  const held_directory* directory = nullptr;
  std::filesystem::path name;

  temporary_file() = default;
  temporary_file(const temporary_file&) = delete;
  temporary_file& operator=(const temporary_file&) = delete;
  ~temporary_file();
};

// Creates a new file in `place`'s directory, under a name of its own that no
// existing entry had and no one can foretell, and records it in `temporary`.
// A file that it will replace lends it its permission bits, and its owner
// and group where this user may give them; a new file has the permissions
// of any new file.
file_ptr create_temporary(const destination& place, temporary_file& temporary);

// The temporary again, for reading and writing without emptying it ("rb+");
// a link in its place is never followed.
file_ptr open_for_update(const temporary_file& temporary);

// Writes what the stream holds and has the system put it on stable storage.
bool sync_to_storage(std::FILE* file);

enum class move_result { moved, would_replace_sheet, failed };

// Moves the temporary file over `place`'s name in one step: the name keeps
// either what it had or the complete new file. Looked at just before the
// move, an entry there that is not a regular file is never replaced, nor the
// file `sheet` when the name now leads to it.
move_result move_into_place(temporary_file& temporary, const destination& place,
                            const std::optional<file_identity>& sheet);

}  // namespace dosfs
