#include "files/names.hpp"

#include <algorithm>
#include <string>
#include <system_error>

namespace files {
namespace fs = std::filesystem;

fs::path path_from_text(std::string_view text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string text_from_path(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

bool ends_in_single_byte_characters(std::string_view text, std::size_t count) {
  return std::none_of(text.end() - static_cast<std::ptrdiff_t>(std::min(count, text.size())),
                      text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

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
