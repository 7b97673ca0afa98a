#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Bytes of a setup file: where they start, and how many (2 for a word).
struct file_bytes {
  std::size_t offset = 0;
  std::size_t size = 0;
  bool operator==(const file_bytes&) const = default;
};

// Bytes of a setup file in words: "byte 5", "bytes 76-77".
std::string file_bytes_words(const file_bytes& bytes);

// A setup file decoded into the sheet that gives it.
struct decoded_sheet {
  std::string sheet;  // the template, every value filled in at its column
  // One "Warning: " line for each byte that no sheet can write, which the
  // sheet gives as the nearest value it can, and for each byte that the
  // sheet gives only with a text that the check marks (a wing of -9 to -1).
  std::vector<std::string> warnings;
  // The bytes where the file the sheet gives differs from this one: those of
  // the first kind of `warnings`, in its order.
  std::vector<file_bytes> differs_at;
};

// Reads the bytes of the setup file shown as `shown_path`. Fails, naming
// it, when they are not 84 bytes that begin with the signature, or when the
// checksum words do not match the first 80.
decoded_sheet decode_setup(std::span<const std::uint8_t> file, std::string_view shown_path);

// The longest file worth reading to tell whether it is a setup file.
inline constexpr std::size_t setup_read_limit = 85;

// What reading a setup file in memory gives: the sheet, or the one message
// `vardle --decode` would print for it.
struct decode_result {
  bool ok = false;
  std::string message;  // on failure: "Error: ...\n"
  decoded_sheet back;
};

// Reads the setup file `file`, named `name`, as `vardle --decode` would,
// without touching any file and without printing anything.
decode_result decode_in_memory(std::span<const std::uint8_t> file, std::string_view name);
