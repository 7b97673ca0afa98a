#include "opened_file.hpp"

#include <algorithm>
#include <string>

#include "fail.hpp"
#include "reader/sheet_source.hpp"
#include "setup/car_setup.hpp"
#include "setup_name.hpp"
#include "sheet_walk.hpp"

namespace {

bool begins_with_signature(std::span<const std::uint8_t> file) {
  car_setup stamped{};
  stamp_fixed_bytes(stamped);
  const auto& signature = stamped.signature;
  return file.size() >= signature.size() &&
         std::equal(signature.begin(), signature.end(), file.begin());
}

bool named_as_its_own_setup_file(std::string_view name) {
  const std::string sheet_path = upper_case_ascii(name);
  try {
    return make_setup_name(sheet_path) == sheet_path;
  } catch (const run_failure&) {
    return false;  // too short to be named as any setup file
  }
}

}  // namespace

bool holds_a_sheet(std::string_view text) {
  sheet_source source = memory_source(text);
  walk_trace trace;
  try {
    find_step_lines(source, trace);
  } catch (const run_failure&) {
    // A label missing further on: still a sheet, if one being written.
  }
  return trace.steps_found > 0;
}

bool reads_back(std::span<const std::uint8_t> file, std::string_view name) {
  if (begins_with_signature(file)) {
    return true;
  }
  return named_as_its_own_setup_file(name) &&
         !holds_a_sheet({reinterpret_cast<const char*>(file.data()), file.size()});
}
