#include <string>
#include <vector>

#include "host/wide_text.hpp"
#include "main.hpp"

// The arguments as typed, in UTF-16, so that a name beyond the ANSI code page
// reaches the run intact (as UTF-8).
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    words.push_back(utf8_from_wide(argv[i]));
  }
  std::vector<const char*> arguments;
  for (const std::string& word : words) {
    arguments.push_back(word.c_str());
  }
  return answer_command_line(arguments);
}
