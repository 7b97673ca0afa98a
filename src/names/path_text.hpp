#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// A name given as text and the path it stands for, worked out from the text
// alone: nothing here asks the file system.

// The path that a name given as text stands for: on Windows the text is
// UTF-8, elsewhere its bytes are the name.
std::filesystem::path path_from_text(std::string_view text);

// The text of `path`, as path_from_text takes it.
std::string text_from_path(const std::filesystem::path& path);

// Whether each of the last `count` bytes of a name given as text is a
// character of its own, which another can replace: always where a name is
// bytes; on Windows, where it is UTF-8, only when they are ASCII.
bool ends_in_single_byte_characters(std::string_view text, std::size_t count);
