/*
 * Passes names through byte for byte, since a POSIX path's native form is a std::string.
 */
#include "names/path_text.hpp"

namespace fs = std::filesystem;

fs::path path_from_text(std::string_view text) {
  return fs::path(std::string(text));
}

std::string text_from_path(const fs::path& path) {
  return path.native();
}

bool ends_in_single_byte_characters(std::string_view, std::size_t) {
  return true;
}
