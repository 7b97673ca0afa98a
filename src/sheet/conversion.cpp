#include "sheet/conversion.hpp"

#include <string>

#include "fail/fail.hpp"
#include "names/setup_name.hpp"
#include "reader/sheet_source.hpp"
#include "setup/checksum.hpp"

sheet_conversion convert_sheet(std::string_view text, std::string_view sheet_name) {
  sheet_conversion result;
  sheet_source sheet = memory_source(text, line_counting::on);
  try {
    result.sheet_path = upper_case_ascii(sheet_name);
    result.setup_name = make_setup_name(result.sheet_path);
    result.replaces_sheet = replaces_sheet(result.sheet_path, result.setup_name);
    // Every item is read, so that a failure can show them all; the message
    // is the one the command line would give first: the name's refusal,
    // which comes before any line is read, or the first problem's.
    read_every_item(sheet, result.setup, result.trace);
    refuse_replacing_sheet(result.sheet_path, result.setup_name);
    if (result.trace.first_problem) {
      fail_with(*result.trace.first_problem);
    }
    stamp_fixed_bytes(result.setup);
    // The same words the file's checksum pass writes, summed here from the
    // bytes the file would hold ahead of them.
    result.file = with_checksum(encode_setup(result.setup));
    result.setup = record_of(result.file);
    result.ok = true;
  } catch (const run_failure& failure) {
    result.message = failure.message;
  }
  return result;
}
