/*
 * Gives the name back unchanged when it leads to nothing or to something with the owner's write
 * bit, else nothing.
 */
#include "dosfs/link_target.hpp"

#include <system_error>

namespace dosfs {
namespace fs = std::filesystem;

std::optional<fs::path> replaceable_target(const fs::path& named) {
  std::error_code error;
  const fs::file_status status = fs::status(named, error);
  // Tested before error, which a missing file may set too.
  if (status.type() == fs::file_type::not_found) {
    return named;
  }
  if (error || (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
    return std::nullopt;
  }
  return named;
}

}  // namespace dosfs
