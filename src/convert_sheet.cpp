#include "convert_sheet.hpp"

#include <span>
#include <string>

#include "fail/fail.hpp"
#include "reader/sheet_source.hpp"
#include "setup/checksum.hpp"
#include "setup_name.hpp"

sheet_conversion convert_sheet(std::string_view text, std::string_view sheet_name) {
  sheet_conversion result;
  sheet_source sheet = memory_source(text);
  sheet.count_lines = true;
  try {
    const std::string sheet_path = upper_case_ascii(sheet_name);
    result.setup_name = make_setup_name(sheet_path);
    refuse_replacing_sheet(sheet_path, result.setup_name);
    // Every item is read, so that a failure can show them all; the message
    // is the first problem's, as the command line would give it.
    read_every_item(sheet, result.setup, result.trace);
    if (result.trace.first_problem) {
      fail_with(*result.trace.first_problem);
    }
    stamp_fixed_bytes(result.setup);
    // The same words the file's checksum pass writes, summed here from the
    // bytes the file would hold ahead of them.
    const setup_bytes written = encode_setup(result.setup);
    const setup_checksum sum = checksum_of(std::span(written).first(checksum_offset));
    result.setup.byte_sum = sum.byte_sum;
    result.setup.rotating_sum = sum.rotating_sum;
    result.file = encode_setup(result.setup);
    result.ok = true;
  } catch (const run_failure& failure) {
    result.message = failure.message;
  }
  return result;
}
