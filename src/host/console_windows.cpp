#include "host/console.hpp"

#include <windows.h>

#include "host/stream_bytes.hpp"
#include "host/wide_text.hpp"

namespace {

// A console takes UTF-16 text directly, so its code page plays no part; a
// redirected stream gets the UTF-8 bytes.
bool write_text(std::FILE* stream, DWORD which, std::string_view text) {
  const HANDLE handle = ::GetStdHandle(which);
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !::GetConsoleMode(handle, &mode)) {
    return write_stream_bytes(stream, text);
  }
  std::fflush(stream);
  const std::wstring wide = wide_from_utf8(text);
  DWORD written = 0;
  return ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) !=
             0 &&
         written == wide.size();
}

}  // namespace

void write_diagnostic(std::string_view text) {
  write_text(stderr, STD_ERROR_HANDLE, text);
}

bool write_standard_output(std::string_view text) {
  return write_text(stdout, STD_OUTPUT_HANDLE, text);
}
