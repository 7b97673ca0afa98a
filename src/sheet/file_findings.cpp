#include "sheet/file_findings.hpp"

#include <string>

#include "fail/fail.hpp"
#include "names/setup_name.hpp"
#include "sheet/check_texts.hpp"

namespace {

// A finding on no line: its span all 0, and no line kept.
finding file_finding(finding_kind kind) {
  finding found;
  found.kind = kind;
  return found;
}

finding& add_file_finding(std::vector<finding>& found, finding_kind kind) {
  return found.emplace_back(file_finding(kind));
}

// A name as a shell takes it as one word: as it is, or in double quotes
// where it holds a space or another character a shell or a command line
// would treat as its own.
std::string command_word(std::string_view name) {
  static constexpr std::string_view plain =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-/+,:@%=\\";
  std::string word(name);
  if (word.find_first_not_of(plain) != std::string::npos) {
    word.insert(word.begin(), '"');
    word += '"';
  }
  return word;
}

}  // namespace

std::vector<finding> name_findings(std::string_view sheet_path, std::string_view setup_path,
                                   const walk_trace& trace) {
  std::vector<finding> found;
  if (replaces_sheet(sheet_path, setup_path)) {
    if (trace.steps_found == 0) {
      set_details(add_file_finding(found, finding_kind::looks_like_setup_file),
                  std::string(sheet_path),
                  make_message(check_texts::decode_command, command_word(sheet_path)));
    } else {
      set_details(add_file_finding(found, finding_kind::named_as_setup_file),
                  std::string(sheet_path), sheet_name_for(setup_path));
    }
  } else if (!has_three_character_extension(sheet_path)) {
    set_details(add_file_finding(found, finding_kind::setup_name), std::string(setup_path),
                std::string(sheet_path));
  }
  return found;
}

finding refusal_finding(finding_kind kind, std::string_view path, file_refusal why) {
  finding found = file_finding(kind);
  set_details(found, std::string(path), std::string(check_texts::refusal_text(why)));
  return found;
}
