/*
 * Converts between UTF-8 and UTF-16 in two calls each way: one measures, the next fills a string
 * of that size.
 */
#include "host/wide_text.hpp"

#include <windows.h>

std::string utf8_from_wide(std::wstring_view text) {
  // The conversion call treats a zero length as an error, so empty text returns early.
  if (text.empty()) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  const int needed =
      ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(needed), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), needed, nullptr, nullptr);
  return utf8;
}

std::wstring wide_from_utf8(std::string_view text) {
  // Empty text returns early here for the same reason.
  if (text.empty()) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  const int needed = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(needed), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), needed);
  return wide;
}
