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

// A setup file read back into the sheet that gives it.
struct read_back_sheet {
  std::string sheet;  // the template, every value filled in at its column
  // One "Warning: " line for each byte that no sheet can write, which the
  // sheet carries as the nearest value it can, and for each byte that the
  // sheet gives only with a text that the check marks (a wing of -9 to -1).
  std::vector<std::string> carried;
  // The bytes where the file the sheet gives differs from this one: those of
  // the first kind of `carried`, in its order.
  std::vector<file_bytes> carried_at;
};

// Reads the bytes of the setup file shown as `shown_path`. Fails, naming
// it, when they are not 84 bytes that begin with the signature, or when the
// checksum words do not match the first 80.
read_back_sheet read_back(std::span<const std::uint8_t> file, std::string_view shown_path);

// The longest file worth reading to tell whether it is a setup file.
inline constexpr std::size_t read_back_limit = 85;

// What reading a setup file in memory gives: the sheet, or the one message
// `vardle --decode` would print for it.
struct read_back_result {
  bool ok = false;
  std::string message;  // on failure: "Error: ...\n"
  read_back_sheet back;
};

// Reads the setup file `file`, named `name`, as `vardle --decode` would,
// without touching any file and without printing anything.
read_back_result read_back_in_memory(std::span<const std::uint8_t> file, std::string_view name);
