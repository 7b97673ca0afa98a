#pragma once

#include <filesystem>
#include <optional>

// File names as DOS sees them: letters match without regard to case. On a
// case-sensitive host these find the entry that DOS would have opened.
namespace dosfs {

// Looks up each component of `typed` in its directory: the entry of exactly
// that name, else the first entry in byte order that equals it ignoring ASCII
// case. Returns nothing when some component has no such entry.
std::optional<std::filesystem::path> find_existing(const std::filesystem::path& typed);

// The path under which a file called `name` is stored in `directory` (empty:
// the current directory): the existing entry of exactly that name, else the
// first case variant in byte order, else `name` itself for a new file.
std::filesystem::path find_replaceable(const std::filesystem::path& directory,
                                       const std::filesystem::path& name);

}  // namespace dosfs
