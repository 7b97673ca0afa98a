#include "setup_name.hpp"

#include <algorithm>

#include "dosfs/names.hpp"
#include "fail.hpp"
#include "setup/writer.hpp"

std::string upper_case_ascii(std::string_view path) {
  std::string upper(path);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  });
  return upper;
}

std::string make_setup_name(std::string_view sheet_path) {
  // Where names are Unicode, a name that does not end in three characters
  // of a byte each would be cut inside a character.
  if (dosfs::path_from_text(sheet_path).filename().native().size() < 3 ||
      !dosfs::ends_in_single_byte_characters(sheet_path, 3)) {
    fail("Error: Cannot make a setup file name from %s\n", sheet_path);
  }
  std::string setup_path(sheet_path);
  setup_path[setup_path.size() - 3] = 'C';
  setup_path[setup_path.size() - 2] = 'S';
  return setup_path;
}

void refuse_replacing_sheet(std::string_view sheet_path, std::string_view setup_path) {
  // DOS would open the sheet itself under the setup file's name, whatever
  // else the directory holds.
  if (setup_path == sheet_path) {
    fail(would_replace_sheet, setup_path);
  }
}
