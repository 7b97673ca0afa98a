#pragma once

#include <filesystem>
#include <optional>

#include "fail/file_refusal.hpp"

// File names as DOS sees them: letters match without regard to case. On a
// case-sensitive host these find the entry that DOS would have opened; on
// Windows, which ignores case itself, a path is used as typed.
namespace files {

// Looks up each component of `typed` in its directory: the entry of exactly
// that name, else the first entry in byte order that equals it ignoring ASCII
// case. Returns nothing when some component has no such entry or its
// directory cannot be read, and says which in `why` where given. On Windows
// the path itself, if it names an entry: the system ignores case already and
// resolves ".." by the text, even after a directory that does not exist.
std::optional<std::filesystem::path> find_existing(const std::filesystem::path& typed,
                                                   file_refusal* why = nullptr);

// The path under which a file called `name` is stored in `directory` (empty:
// the current directory): the existing entry of exactly that name, else the
// first case variant in byte order, else `name` itself for a new file.
// Returns nothing when the directory cannot be read (which `why`, where
// given, then says): a variant it may hold must not be guessed away. On
// Windows always `name` in `directory`, which the system matches to an
// existing file of any case.
std::optional<std::filesystem::path> find_replaceable(const std::filesystem::path& directory,
                                                      const std::filesystem::path& name,
                                                      file_refusal* why = nullptr);

}  // namespace files
