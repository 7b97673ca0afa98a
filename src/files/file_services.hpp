#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>

#include "fail/file_refusal.hpp"
#include "files/directory_handle.hpp"
#include "files/file_ptr.hpp"

// The file services the converter needs, the same on every host: binary
// streams, a directory kept open for the whole write of a file into it, a new
// file that never takes over an existing name, and replacing a file in one
// step.
namespace files {

// Closes the stream and tells whether everything buffered reached the file.
bool close_file(file_ptr& file);

// An existing file, for reading ("rb"); where it cannot be opened, `why`
// (where given) says what the system answered.
file_ptr open_for_reading(const std::filesystem::path& path, file_refusal* why = nullptr);

// The identity of the file that `file` is open on; nothing when it cannot be
// told.
std::optional<file_identity> identity_of(std::FILE* file);

// Where a file is to be written: its directory, kept open, and its name there,
// with the identity of the file that has that name now, if any.
struct destination {
  directory_handle directory;
  std::filesystem::path name;
  std::optional<file_identity> existing;
};

// A file under a temporary name in an open directory. Dropping it removes the
// file unless it was moved into place, so a run that fails leaves nothing
// half-made behind.
struct temporary_file {
  const directory_handle* directory = nullptr;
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

// Whether create_temporary could make its file in `place`'s directory, as
// the system answers for this user, and the file then take the place of
// whatever stands at the name (the sticky rule); makes and changes nothing
// there. A full disk, which only a write meets, is not told. Where not,
// `why` (where given) says why.
bool may_create_in(const destination& place, file_refusal* why = nullptr);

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

}  // namespace files
