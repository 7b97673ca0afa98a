#include "decode.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "fail/fail.hpp"
#include "fail/messages.hpp"
#include "files/file_services.hpp"
#include "host/console.hpp"
#include "names/setup_name.hpp"
#include "run_files.hpp"
#include "sheet/decoding.hpp"

int decode_setup_file(const char* typed) {
  // Found as a sheet is, whatever the case of its name.
  const std::string shown_path = upper_case_ascii(typed);
  std::filesystem::path found;
  const files::file_ptr file = open_as_typed(typed, shown_path, found);
  // One byte more than a setup file has tells a longer file.
  std::array<std::uint8_t, setup_read_limit> bytes{};
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
  if (std::ferror(file.get())) {
    fail(messages::cannot_read, shown_path);
  }
  const decoded_sheet back = decode_setup(std::span(bytes).first(got), shown_path);
  if (!write_standard_output(back.sheet)) {
    fail(messages::cannot_write_output);
  }
  for (const std::string& warning : back.warnings) {
    write_diagnostic(warning);
  }
  return back.warnings.empty() ? 0 : 2;
}
