/*
 * Writes text to the two standard streams, choosing at each call on Windows between a console and
 * a redirected stream.
 */
#include "host/console.hpp"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>

#include "host/wide_text.hpp"
#endif

namespace {

bool write_bytes(std::FILE* stream, std::string_view text) {
  // The flush brings out errors that a buffered fwrite would not yet show.
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

#ifdef _WIN32
// A console takes UTF-16 text directly, so its code page plays no part; a
// redirected stream gets the UTF-8 bytes.
bool write_text(std::FILE* stream, DWORD which, std::string_view text) {
  const HANDLE handle = ::GetStdHandle(which);
  DWORD mode = 0;
  // GetConsoleMode fails on a file or pipe, which is how redirection is told apart.
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !::GetConsoleMode(handle, &mode)) {
    return write_bytes(stream, text);
  }
  // Bytes still buffered must go out before text that bypasses the stream.
  std::fflush(stream);
  const std::wstring wide = wide_from_utf8(text);
  DWORD written = 0;
  // Both counts are in UTF-16 units, not bytes of the text.
  return ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) !=
             0 &&
         written == wide.size();
}
#endif

}  // namespace

void write_diagnostic(std::string_view text) {
#ifdef _WIN32
  write_text(stderr, STD_ERROR_HANDLE, text);
#else
  write_bytes(stderr, text);
#endif
}

bool write_standard_output(std::string_view text) {
#ifdef _WIN32
  return write_text(stdout, STD_OUTPUT_HANDLE, text);
#else
  return write_bytes(stdout, text);
#endif
}
