/*
 * Sends diagnostics to stderr and output to stdout through write_stream_bytes, text and file bytes
 * alike, with no conversion.
 */
#include "host/console.hpp"

#include "host/stream_bytes.hpp"

void write_diagnostic(std::string_view text) {
  write_stream_bytes(stderr, text);
}

bool write_standard_output(std::string_view text) {
  return write_stream_bytes(stdout, text);
}

bool write_standard_output_bytes(std::string_view bytes) {
  return write_stream_bytes(stdout, bytes);
}
