#include <cstdio>
#include <span>

#include "fail.hpp"
#include "run.hpp"

int main(int argc, char** argv) {
  try {
    run(std::span<const char* const>(argv, static_cast<std::size_t>(argc)).subspan(1));
  } catch (const run_failure& failure) {
    std::fwrite(failure.message.data(), 1, failure.message.size(), stderr);
    return 1;
  }
  return 0;
}
