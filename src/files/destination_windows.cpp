/*
 * Turns the name to write to into a directory path, a file name and the identity of a regular file
 * already there. The status, taken through links, decides the early refusals; examine then looks
 * at the entry itself.
 */
#include "files/destination.hpp"

#include <system_error>

#include "files/file_calls.hpp"

namespace files {
namespace fs = std::filesystem;

// The system follows links itself here; a directory is kept by its path.
std::optional<destination> find_destination(const fs::path& named, file_refusal* why) {
  std::error_code error;
  const fs::file_status status = fs::status(named, error);
  // Tested before the error, which may be set for a missing name too: that file can still be
  // created.
  if (status.type() != fs::file_type::not_found) {
    if (error) {
      return refused(why, file_refusal::other);
    }
    if (status.type() != fs::file_type::regular) {
      return refused(why, status.type() == fs::file_type::directory
                              ? file_refusal::directory
                              : file_refusal::not_a_regular_file);
    }
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) {
      return refused(why, file_refusal::read_only_file);
    }
  }
  // A bare name has no parent path, and an empty one would make the handle test false.
  destination place{
      .directory = directory_handle(named.has_parent_path() ? named.parent_path() : fs::path(".")),
      .name = named.filename(),
      .existing = {}};
  const std::optional<os::entry> there = os::examine(place.directory, place.name);
  if (!there) {
    return refused(why, file_refusal::other);
  }
  if (there->type == os::entry_type::regular) {
    place.existing = there->identity;
  }
  return place;
}

}  // namespace files
