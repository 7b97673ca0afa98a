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
