#pragma once

#include <string>
#include <string_view>

// The run's one way out after a failure. The message travels to main, which
// prints it and exits with status 1; unwinding on the way closes the files
// and removes a setup file that was never finished. Nothing else catches it.
struct run_failure {
  std::string message;
};

[[noreturn]] void fail(std::string_view message);

// Fails with `pattern`, its one "%s" replaced by `detail`.
[[noreturn]] void fail(std::string_view pattern, std::string_view detail);
