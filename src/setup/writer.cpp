/*
 * Builds the setup file under a temporary name and moves it into place last, so the destination's
 * name never shows a file without its checksum. The calls go write_setup, add_checksum,
 * install_setup, sharing one setup_file whose temporary the first fills in and the others use.
 */
#include "setup/writer.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "fail/fail.hpp"
#include "fail/messages.hpp"
#include "setup/checksum.hpp"

namespace {

// Both checksum words sit in the file's last four bytes.
constexpr long checksum_from_end = -4;

bool write_word(std::FILE* file, std::uint16_t word) {
  std::array<std::uint8_t, 2> bytes{};
  put_word(bytes, 0, word);
  return std::fwrite(bytes.data(), bytes.size(), 1, file) == 1;
}

// Sums the first `count` bytes of the file, or fails when fewer can be read.
setup_checksum sum_leading_bytes(std::FILE* file, long count) {
  setup_checksum sum;
  std::array<std::uint8_t, 256> block{};
  while (count > 0) {
    // The last block is asked for by its exact size, so a count of 80 is one read of 80 bytes and
    // any shorter result is a failure.
    const auto wanted = static_cast<std::size_t>(std::min<long>(count, block.size()));
    if (std::fread(block.data(), 1, wanted, file) != wanted) {
      fail(messages::cannot_create_checksum);
    }
    for (std::size_t i = 0; i < wanted; ++i) {
      add_to_checksum(sum, block[i]);
    }
    count -= static_cast<long>(wanted);
  }
  return sum;
}

}  // namespace

void write_setup(setup_file& file, car_setup& setup) {
  files::file_ptr out = files::create_temporary(file.destination, file.temporary);
  if (!out) {
    fail(messages::cannot_create, file.shown_path);
  }
  // Stamps the caller's own record, which therefore changes too.
  stamp_fixed_bytes(setup);
  const setup_bytes bytes = encode_setup(setup);
  const bool written = std::fwrite(bytes.data(), bytes.size(), 1, out.get()) == 1;
  // Closing is tested first so that it happens even after a failed write; buffered bytes may also
  // fail to reach the file only then.
  if (!files::close_file(out) || !written) {
    fail(messages::cannot_write_setup, file.shown_path);
  }
}

std::optional<file_refusal> refusal_to_create(const files::destination& place) {
  file_refusal why = file_refusal::other;
  if (!files::may_create_in(place, &why)) {
    return why;
  }
  return std::nullopt;
}

void add_checksum(setup_file& file) {
  files::file_ptr io = files::open_for_update(file.temporary);
  if (!io) {
    fail(messages::cannot_open_for_update, file.shown_path);
  }
  // The file's own length decides how much is summed: all but its last four.
  if (std::fseek(io.get(), checksum_from_end, SEEK_END) != 0) {
    fail(messages::cannot_create_checksum);
  }
  // The position four bytes before the end is the count to sum: 80 for a file of 84 bytes.
  const long summed = std::ftell(io.get());
  if (summed < 0 || std::fseek(io.get(), 0, SEEK_SET) != 0) {
    fail(messages::cannot_create_checksum);
  }
  const setup_checksum sum = sum_leading_bytes(io.get(), summed);

  // C requires a seek between reading and writing one stream, even though the reads already ended
  // at this position.
  if (std::fseek(io.get(), checksum_from_end, SEEK_END) != 0) {
    fail(messages::seek_failed, file.shown_path);
  }
  // The order matters: byte_sum precedes rotating_sum in the file, and syncing needs the stream
  // still open.
  if (!write_word(io.get(), sum.byte_sum) || !write_word(io.get(), sum.rotating_sum) ||
      !files::sync_to_storage(io.get()) || !files::close_file(io)) {
    fail(messages::cannot_write_checksum);
  }
}

void install_setup(setup_file& file) {
  // The sheet's identity goes along so that a destination that is the sheet by now is refused.
  switch (files::move_into_place(file.temporary, file.destination, file.sheet)) {
    case files::move_result::moved:
      return;
    case files::move_result::would_replace_sheet:
      fail(messages::would_replace_sheet, file.shown_path);
    case files::move_result::failed:
      break;
  }
  fail(messages::cannot_create, file.shown_path);
}
