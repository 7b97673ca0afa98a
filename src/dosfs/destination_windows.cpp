/*
 * Resolves a name to its directory, its own part and the file it would replace. The status taken
 * through links refuses what cannot be overwritten; then the entry itself is examined in that
 * directory.
 */
#include "dosfs/destination.hpp"

#include <system_error>

#include "dosfs/file_calls.hpp"

namespace dosfs {
namespace fs = std::filesystem;

// The system follows links itself here; a directory is kept by its path.
std::optional<destination> find_destination(const fs::path& named) {
  std::error_code error;
  const fs::file_status status = fs::status(named, error);
  // A missing file passes even if error is set: it will be created.
  if (status.type() != fs::file_type::not_found &&
      (error || status.type() != fs::file_type::regular ||
       (status.permissions() & fs::perms::owner_write) == fs::perms::none)) {
    return std::nullopt;
  }
  // A bare name such as OUT.TXT has no parent, so "." is its directory.
  destination place{
      .directory = held_directory(named.has_parent_path() ? named.parent_path() : fs::path(".")),
      .name = named.filename(),
      .existing = {}};
  const std::optional<host::entry> there = host::examine(place.directory, place.name);
  if (!there) {
    return std::nullopt;
  }
  if (there->type == host::entry_type::regular) {
    place.existing = there->identity;
  }
  return place;
}

}  // namespace dosfs
