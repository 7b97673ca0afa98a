#include "setup_name.hpp"

#include <algorithm>

#include "dosfs/names.hpp"
#include "fail.hpp"

std::string upper_case_ascii(std::string_view path) {
  std::string upper(path);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  });
  return upper;
}

std::string make_setup_name(std::string_view sheet_path) {
  if (dosfs::path_from_text(sheet_path).filename().native().size() < 3) {
    fail("Error: Cannot make a setup file name from %s\n", sheet_path);
  }
#ifdef _WIN32
  // Names are Unicode here: a name that does not end in three ASCII
  // characters would be cut inside a character.
  if (std::any_of(sheet_path.end() - 3, sheet_path.end(),
                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    fail("Error: Cannot make a setup file name from %s\n", sheet_path);
  }
#endif
  std::string setup_path(sheet_path);
  setup_path[setup_path.size() - 3] = 'C';
  setup_path[setup_path.size() - 2] = 'S';
  return setup_path;
}

void refuse_replacing_sheet(std::string_view sheet_path, std::string_view setup_path) {
  // DOS would open the sheet itself under the setup file's name, whatever
  // else the directory holds.
  if (setup_path == sheet_path) {
    fail("Error: Setup file %s would replace the sheet\n", setup_path);
  }
}
