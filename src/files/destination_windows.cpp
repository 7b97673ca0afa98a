#include "files/destination.hpp"

#include <system_error>

#include "files/file_calls.hpp"

namespace files {
namespace fs = std::filesystem;

// The system follows links itself here; a directory is kept by its path.
std::optional<destination> find_destination(const fs::path& named) {
  std::error_code error;
  const fs::file_status status = fs::status(named, error);
  if (status.type() != fs::file_type::not_found &&
      (error || status.type() != fs::file_type::regular ||
       (status.permissions() & fs::perms::owner_write) == fs::perms::none)) {
    return std::nullopt;
  }
  destination place{
      .directory = directory_handle(named.has_parent_path() ? named.parent_path() : fs::path(".")),
      .name = named.filename(),
      .existing = {}};
  const std::optional<os::entry> there = os::examine(place.directory, place.name);
  if (!there) {
    return std::nullopt;
  }
  if (there->type == os::entry_type::regular) {
    place.existing = there->identity;
  }
  return place;
}

}  // namespace files
