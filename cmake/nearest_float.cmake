# Chooses how the column scan reads a decimal real (src/sheet/nearest_float.hpp):
# the standard library's floating from_chars where it has one, else the
# header-only fast_float parser. Defines
#   VARDLE_FLOAT_FROM_CHARS  TRUE when the library's from_chars<float> compiles
#   vardle_fast_float        an interface target for fast_float, when found
# and fails when neither is available.
include(CheckCXXSourceCompiles)

check_cxx_source_compiles([[
#include <charconv>
int main() {
  const char text[] = "1.5";
  float value{};
  return static_cast<int>(std::from_chars(text, text + 3, value).ec);
}
]] VARDLE_FLOAT_FROM_CHARS)

# Searched outside any cross sysroot too (a cross toolchain may search only
# its own): the parser is plain headers, the same for every target. They are
# copied into the build tree, so that a cross build never gets the host's
# whole include directory on its path.
find_path(VARDLE_FAST_FLOAT_INCLUDE_DIR fast_float/fast_float.h
          PATHS /usr/local/include /usr/include NO_CMAKE_FIND_ROOT_PATH
          DOC "Directory holding fast_float/fast_float.h")
if(VARDLE_FAST_FLOAT_INCLUDE_DIR)
  set(staged "${CMAKE_BINARY_DIR}/fast_float_include")
  file(COPY "${VARDLE_FAST_FLOAT_INCLUDE_DIR}/fast_float" DESTINATION "${staged}")
  add_library(vardle_fast_float INTERFACE)
  target_include_directories(vardle_fast_float SYSTEM INTERFACE "${staged}")
  target_compile_definitions(vardle_fast_float INTERFACE VARDLE_FAST_FLOAT=1)
endif()

if(NOT VARDLE_FLOAT_FROM_CHARS AND NOT TARGET vardle_fast_float)
  message(FATAL_ERROR "The standard library has no floating std::from_chars and fast_float was "
                      "not found: install it (Debian: libfast-float-dev) or set "
                      "VARDLE_FAST_FLOAT_INCLUDE_DIR")
endif()

# Links the chosen reading into `target`.
function(vardle_use_nearest_float target)
  if(VARDLE_FLOAT_FROM_CHARS)
    target_compile_definitions(${target} PUBLIC VARDLE_FLOAT_FROM_CHARS=1)
  else()
    target_link_libraries(${target} PUBLIC vardle_fast_float)
  endif()
endfunction()
