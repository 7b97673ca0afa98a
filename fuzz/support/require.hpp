#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// How a fuzz target reports a property that an input broke: the property and
// what shows it on the standard error stream, then an abort, which libFuzzer
// takes for a crash and keeps the input of.
[[noreturn]] inline void broken(const char* property, std::string_view detail = {}) {
  std::fprintf(stderr, "property broken: %s\n%.*s\n", property, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

inline void require(bool holds, const char* property, std::string_view detail = {}) {
  if (!holds) {
    broken(property, detail);
  }
}
