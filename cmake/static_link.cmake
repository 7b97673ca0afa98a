# How the program is linked. A conversion is one short process, so most of
# its cost is starting: with the C++ runtime as shared libraries, the loader
# maps and relocates them on every run, and that costs many times the work
# of the conversion. Linked statically, non-PIE, with unused sections
# collected, the program starts with no loader at all.
#
# Static linking is chosen only on Linux with glibc or musl, where the
# program needs nothing that a static C library cannot give (no name
# service, no dlopen, no locales), and only when a static C++ program links
# here; elsewhere (macOS, other C libraries, sanitizer builds) the program
# links as usual. The Windows cross build is static through its toolchain
# file. VARDLE_STATIC_LINK=OFF turns it off.
#
# Defines vardle_link_for_start_up(target), and VARDLE_LINK_MODE: "static"
# or "default".
include(CheckCXXSourceCompiles)
include(CheckPIESupported)
# VARDLE_HAVE_GC_SECTIONS, and the sections each target is compiled into.
include(${CMAKE_CURRENT_LIST_DIR}/conventions.cmake)

option(VARDLE_STATIC_LINK "Link the program statically where that is supported" ON)

set(VARDLE_LINK_MODE default)
if(VARDLE_STATIC_LINK AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  check_cxx_source_compiles([[
#include <cstdio>
#if defined(__GLIBC__) && !defined(__UCLIBC__)
#elif defined(__has_include)
#if !__has_include(<bits/alltypes.h>)
#error neither glibc nor musl
#endif
#else
#error neither glibc nor musl
#endif
int main() {}
]] VARDLE_LIBC_LINKS_STATICALLY)
  if(VARDLE_LIBC_LINKS_STATICALLY)
    # The program's own kind of code: exceptions, strings, the file system
    # library and stdio must all link and run without shared libraries.
    set(CMAKE_REQUIRED_LINK_OPTIONS -static)
    check_cxx_source_compiles([[
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
int main(int argc, char**) {
  try {
    if (argc > 1) throw std::runtime_error(std::filesystem::current_path().string());
  } catch (const std::exception& e) {
    std::fputs(e.what(), stderr);
  }
  return 0;
}
]] VARDLE_STATIC_CXX_LINKS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    if(VARDLE_STATIC_CXX_LINKS)
      set(VARDLE_LINK_MODE static)
      check_pie_supported(LANGUAGES CXX)
    endif()
  endif()
endif()
message(STATUS "vardle link mode: ${VARDLE_LINK_MODE}")

function(vardle_link_for_start_up target)
  if(VARDLE_LINK_MODE STREQUAL "static")
    target_link_options(${target} PRIVATE -static)
    # A static program at a fixed address needs no relocation at start.
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  endif()
  if(VARDLE_HAVE_GC_SECTIONS)
    target_link_options(${target} PRIVATE -Wl,--gc-sections)
  endif()
endfunction()
