#include "fail.hpp"

#include <utility>

void fail(std::string_view message) {
  throw run_failure{std::string(message)};
}

void fail(std::string_view pattern, std::string_view detail) {
  std::string message(pattern);
  if (const auto at = message.find("%s"); at != std::string::npos) {
    message.replace(at, 2, detail);
  }
  throw run_failure{std::move(message)};
}
