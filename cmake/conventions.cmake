# What every target of the project's own code is built with. Set on each
# target rather than on the directory, so that nothing else (a test
# framework, a fuzzing runtime) is held to them.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,--gc-sections" VARDLE_HAVE_GC_SECTIONS)

function(vardle_conventions target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
  else()
    # Conversions that may change a value, names that hide others and casts
    # in the old style are stated, not left to the reader.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion
                                             -Wsign-conversion -Wshadow -Wold-style-cast)
  endif()
  if(VARDLE_HAVE_GC_SECTIONS)
    # Each function and object in a section of its own, so that the linker
    # can drop the ones nothing calls (cmake/static_link.cmake).
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  endif()
endfunction()
