#include "files/names.hpp"

#include <system_error>

namespace files {
namespace fs = std::filesystem;

std::optional<fs::path> find_existing(const fs::path& typed, file_refusal* why) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(typed, error);
  if (!fs::exists(status)) {
    // Not there, or not to be told: a directory on the way that this user
    // may not read.
    return refused(why, status.type() == fs::file_type::not_found
                            ? file_refusal::no_such_file
                            : file_refusal::directory_not_readable);
  }
  return typed;
}

std::optional<fs::path> find_replaceable(const fs::path& directory, const fs::path& name,
                                         file_refusal* /*why*/) {
  return directory / name;
}

}  // namespace files
