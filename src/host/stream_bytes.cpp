/*
 * The flush catches failures that fwrite's buffered count would miss.
 */
#include "host/stream_bytes.hpp"

bool write_stream_bytes(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}
