/*
 * Hands on the arguments without copying them; subspan(1) drops the program's name.
 */
#include <cstddef>
#include <span>

#include "main.hpp"

int main(int argc, char** argv) {
  return answer_command_line(
      std::span<const char* const>(argv, static_cast<std::size_t>(argc)).subspan(1));
}
