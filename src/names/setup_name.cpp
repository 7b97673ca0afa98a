#include "names/setup_name.hpp"

#include <algorithm>
#include <string>

#include "fail/fail.hpp"
#include "fail/messages.hpp"
#include "names/path_text.hpp"

std::string upper_case_ascii(std::string_view path) {
  std::string upper(path);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  });
  return upper;
}

bool has_setup_name(std::string_view path) {
  // Where names are Unicode, a name that does not end in three characters
  // of a byte each would be cut inside a character.
  return path_from_text(path).filename().native().size() >= 3 &&
         ends_in_single_byte_characters(path, 3);
}

namespace {

// The path with its third and second characters from the end replaced.
std::string with_last_but_one_pair(std::string_view path, char third, char second) {
  if (!has_setup_name(path)) {
    fail(messages::no_setup_name, path);
  }
  std::string changed(path);
  changed[changed.size() - 3] = third;
  changed[changed.size() - 2] = second;
  return changed;
}

}  // namespace

std::string make_setup_name(std::string_view sheet_path) {
  return with_last_but_one_pair(sheet_path, 'C', 'S');
}

std::string sheet_name_for(std::string_view setup_path) {
  std::string sheet_path = with_last_but_one_pair(setup_path, 'T', 'X');
  for (const std::size_t back : {std::size_t{3}, std::size_t{2}}) {
    const char replaced = setup_path[setup_path.size() - back];
    char& made = sheet_path[sheet_path.size() - back];
    if (replaced >= 'a' && replaced <= 'z') {
      made = static_cast<char>(made - 'A' + 'a');
    }
  }
  return sheet_path;
}

bool replaces_sheet(std::string_view sheet_path, std::string_view setup_path) {
  // DOS would open the sheet itself under the setup file's name, whatever
  // else the directory holds.
  return setup_path == sheet_path;
}

void refuse_replacing_sheet(std::string_view sheet_path, std::string_view setup_path) {
  if (replaces_sheet(sheet_path, setup_path)) {
    fail(messages::would_replace_sheet, setup_path);
  }
}

bool has_three_character_extension(std::string_view path) {
  const std::string name = text_from_path(path_from_text(path).filename());
  return name.size() >= 4 && name[name.size() - 4] == '.' &&
         name.find('.', name.size() - 3) == std::string::npos;
}
