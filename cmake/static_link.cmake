# How the program is linked. A conversion is one short process, so most of
# its cost is starting: with the C++ runtime as shared libraries, the loader
# maps and relocates them on every run, and that costs many times the work
# of the conversion. Linked statically, with unused sections collected, the
# program starts with no loader at all.
#
# It reads files that anyone may hand it, so it is linked as a static
# position-independent executable (-static-pie): the kernel puts it at a new
# random address on each run, where a static program at a fixed address
# would give every run the same layout of code. The C library's start then
# relocates the program's own pointers before main, which costs some
# thousands of instructions; where the linker can pack those relocations and
# the C library's start applies packed ones (glibc 2.36 and later), they are
# packed, which makes that pass shorter (doc/performance.md has the counts).
# Where the toolchain cannot link a static-pie C++ program, it is linked
# static at a fixed address, non-PIE, as the next best.
#
# Static linking is chosen only on Linux with glibc or musl, where the
# program needs nothing that a static C library cannot give (no name
# service, no dlopen, no locales), and only when a static C++ program links
# here; elsewhere (macOS, other C libraries) the program links as usual. So
# does a sanitizer build: the sanitizers' runtime works only in a dynamically
# linked program, and a static-pie link with it still succeeds, giving a
# program that crashes as it starts. The Windows cross build is static through its toolchain
# file. VARDLE_STATIC_LINK=OFF turns it off.
#
# Defines vardle_link_for_start_up(target), and VARDLE_LINK_MODE:
# "static-pie", "static" or "default".
include(CheckCXXSourceCompiles)
include(CheckPIESupported)
# VARDLE_HAVE_GC_SECTIONS, and the sections each target is compiled into.
include(${CMAKE_CURRENT_LIST_DIR}/conventions.cmake)

option(VARDLE_STATIC_LINK "Link the program statically where that is supported" ON)

# The program's own kind of code: exceptions, strings, the file system
# library and stdio must all link without shared libraries. Each link mode
# is tried with exactly the options that the program is then built with.
set(vardle_static_cxx_program [[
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
]])

# Sets RESULT when the program above compiles with COMPILE_OPTIONS and links
# with LINK_OPTIONS; PREAMBLE comes before it, to refuse a library by #error.
function(vardle_check_static_link result)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREAMBLE" "COMPILE_OPTIONS;LINK_OPTIONS")
  list(JOIN arg_COMPILE_OPTIONS " " CMAKE_REQUIRED_FLAGS)
  set(CMAKE_REQUIRED_LINK_OPTIONS ${arg_LINK_OPTIONS})
  check_cxx_source_compiles("${arg_PREAMBLE}\n${vardle_static_cxx_program}" ${result})
endfunction()

set(VARDLE_LINK_MODE default)
if(VARDLE_STATIC_LINK AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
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
    # Every object in a static-pie program must be position-independent,
    # those of the program's libraries as much as its own.
    set(VARDLE_STATIC_PIE_COMPILE_OPTIONS -fPIE)
    set(VARDLE_STATIC_PIE_LINK_OPTIONS -static-pie)
    vardle_check_static_link(VARDLE_STATIC_PIE_CXX_LINKS
      COMPILE_OPTIONS ${VARDLE_STATIC_PIE_COMPILE_OPTIONS}
      LINK_OPTIONS ${VARDLE_STATIC_PIE_LINK_OPTIONS})
    if(VARDLE_STATIC_PIE_CXX_LINKS)
      set(VARDLE_LINK_MODE static-pie)
      # A linker may pack relocations that a C library's start cannot apply;
      # the program would then fail at its first pointer, so only a C library
      # known to apply them gets them.
      set(packed_relocations -Wl,-z,pack-relative-relocs)
      vardle_check_static_link(VARDLE_STATIC_PIE_PACKS_RELOCATIONS
        PREAMBLE [[
#include <cstdio>
#if !defined(__GLIBC__) || __GLIBC__ < 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ < 36)
#error this C library's start may not apply packed relocations
#endif
]]
        COMPILE_OPTIONS ${VARDLE_STATIC_PIE_COMPILE_OPTIONS}
        LINK_OPTIONS ${VARDLE_STATIC_PIE_LINK_OPTIONS} ${packed_relocations})
      if(VARDLE_STATIC_PIE_PACKS_RELOCATIONS)
        list(APPEND VARDLE_STATIC_PIE_LINK_OPTIONS ${packed_relocations})
      endif()
      add_compile_options(${VARDLE_STATIC_PIE_COMPILE_OPTIONS})
    else()
      vardle_check_static_link(VARDLE_STATIC_CXX_LINKS LINK_OPTIONS -static)
      if(VARDLE_STATIC_CXX_LINKS)
        set(VARDLE_LINK_MODE static)
        # Lets POSITION_INDEPENDENT_CODE OFF add -no-pie to the link below.
        check_pie_supported(LANGUAGES CXX)
      endif()
    endif()
  endif()
endif()
message(STATUS "vardle link mode: ${VARDLE_LINK_MODE}")

function(vardle_link_for_start_up target)
  if(VARDLE_LINK_MODE STREQUAL "static-pie")
    # CMake adds -pie or -no-pie after these options once check_pie_supported
    # has run and POSITION_INDEPENDENT_CODE is set, and either one, coming
    # last, makes the link dynamic again; this mode calls neither.
    target_link_options(${target} PRIVATE ${VARDLE_STATIC_PIE_LINK_OPTIONS})
  elseif(VARDLE_LINK_MODE STREQUAL "static")
    target_link_options(${target} PRIVATE -static)
    # A static program at a fixed address needs no relocation at start.
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  endif()
  if(VARDLE_HAVE_GC_SECTIONS)
    target_link_options(${target} PRIVATE -Wl,--gc-sections)
  endif()
endfunction()
