#include "opened_file.hpp"

#include <algorithm>
#include <string>

#include "names/setup_name.hpp"
#include "reader/sheet_source.hpp"
#include "setup/car_setup.hpp"
#include "sheet/walk_steps.hpp"

namespace {

bool begins_with_signature(std::span<const std::uint8_t> file) {
  return file.size() >= setup_signature.size() &&
         std::equal(setup_signature.begin(), setup_signature.end(), file.begin());
}

// A name too short for a setup name is no setup file's.
bool named_as_its_own_setup_file(std::string_view name) {
  const std::string sheet_path = upper_case_ascii(name);
  return has_setup_name(sheet_path) && replaces_sheet(sheet_path, make_setup_name(sheet_path));
}

}  // namespace

// A label missing further on leaves it a sheet, if one still being written.
bool holds_a_sheet(std::string_view text) {
  sheet_source source = memory_source(text);
  std::string line;
  return find_label(source, line, step_label(walk_step::circuit_line));
}

bool reads_back(std::span<const std::uint8_t> file, std::string_view name) {
  if (begins_with_signature(file)) {
    return true;
  }
  return named_as_its_own_setup_file(name) &&
         !holds_a_sheet({reinterpret_cast<const char*>(file.data()), file.size()});
}
