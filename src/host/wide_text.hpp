#pragma once

// Windows only: its own interfaces speak UTF-16, the program UTF-8.

#include <string>
#include <string_view>

std::string utf8_from_wide(std::wstring_view text);
std::wstring wide_from_utf8(std::string_view text);
