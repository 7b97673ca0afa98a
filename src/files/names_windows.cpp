#include "files/names.hpp"

#include <system_error>

namespace files {
namespace fs = std::filesystem;

std::optional<fs::path> find_existing(const fs::path& typed) {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(typed, error))) {
    return std::nullopt;
  }
  return typed;
}

std::optional<fs::path> find_replaceable(const fs::path& directory, const fs::path& name) {
  return directory / name;
}

}  // namespace files
