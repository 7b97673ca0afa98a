#include "host/console.hpp"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "host/stream_bytes.hpp"
#include "host/wide_text.hpp"

namespace {

// Whether a standard stream's handle is a console rather than a file or a
// pipe.
bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, &mode);
}

// A console takes UTF-16 text directly, so its code page plays no part.
bool write_console(std::FILE* stream, HANDLE console, std::string_view text) {
  std::fflush(stream);
  const std::wstring wide = wide_from_utf8(text);
  DWORD written = 0;
  return ::WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written,
                         nullptr) != 0 &&
         written == wide.size();
}

// A redirected stream gets the UTF-8 bytes.
bool write_text(std::FILE* stream, DWORD which, std::string_view text) {
  const HANDLE handle = ::GetStdHandle(which);
  return is_console(handle) ? write_console(stream, handle, text)
                            : write_stream_bytes(stream, text);
}

}  // namespace

void write_diagnostic(std::string_view text) {
  write_text(stderr, STD_ERROR_HANDLE, text);
}

bool write_standard_output(std::string_view text) {
  return write_text(stdout, STD_OUTPUT_HANDLE, text);
}

// The stream is binary only for these bytes: what is written after them is
// text again.
bool write_standard_output_bytes(std::string_view bytes) {
  const HANDLE handle = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (is_console(handle)) {
    return write_console(stdout, handle, bytes);
  }
  if (std::fflush(stdout) != 0) {
    return false;
  }
  const int descriptor = _fileno(stdout);
  const int text_mode = _setmode(descriptor, _O_BINARY);
  const bool written = write_stream_bytes(stdout, bytes);
  if (text_mode != -1) {
    _setmode(descriptor, text_mode);
  }
  return written;
}
