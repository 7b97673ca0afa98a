/*
 * Converts through char8_t strings, which std::filesystem reads as UTF-8, where plain char would
 * mean the ANSI code page.
 */
#include "names/path_text.hpp"

#include <algorithm>

namespace fs = std::filesystem;

fs::path path_from_text(std::string_view text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string text_from_path(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

bool ends_in_single_byte_characters(std::string_view text, std::size_t count) {
  // The min keeps the range inside a name shorter than `count`; an empty range gives true.
  return std::none_of(text.end() - static_cast<std::ptrdiff_t>(std::min(count, text.size())),
                      text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}
