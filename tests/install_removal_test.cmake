# Installs the build into an empty prefix, makes the packages, installs and
# packages again, then removes what was installed: the prefix must be empty
# again. A plain install holds the bash completion but never the lintian
# override, which only the Debian package carries. Run as
#   cmake -DBUILD=... -DSOURCE=... -DSCRATCH=... -P install_removal_test.cmake
set(prefix "${SCRATCH}/prefix")
set(record "${SCRATCH}/installed_files.txt")
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${prefix}")

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${BUILD}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} (status ${status}):\n${output}")
  endif()
endfunction()

# The install as `cmake --install` runs it, its record kept here rather than
# in the build directory.
function(install_into_prefix)
  run(${CMAKE_COMMAND} -DCMAKE_INSTALL_PREFIX=${prefix} -DVARDLE_INSTALL_RECORD=${record}
      -P cmake_install.cmake)
  foreach(installed bin/vardle share/man/man1/vardle.1.gz share/bash-completion/completions/vardle
                    share/doc/vardle/copyright)
    if(NOT EXISTS "${prefix}/${installed}")
      message(FATAL_ERROR "the install left out ${installed}")
    endif()
  endforeach()
  if(EXISTS "${prefix}/share/lintian")
    message(FATAL_ERROR "a plain install holds the lintian override")
  endif()
endfunction()

function(make_packages)
  file(REMOVE_RECURSE "${SCRATCH}/packages")
  run(${CMAKE_CPACK_COMMAND} --config CPackConfig.cmake -B "${SCRATCH}/packages")
  file(GLOB packages "${SCRATCH}/packages/*.deb" "${SCRATCH}/packages/*.tar.gz")
  list(LENGTH packages made)
  if(NOT made EQUAL 2)
    message(FATAL_ERROR "cpack made ${packages}")
  endif()
endfunction()

install_into_prefix()
make_packages()
install_into_prefix()
make_packages()
run(${CMAKE_COMMAND} -DVARDLE_INSTALL_RECORD=${record} -P ${SOURCE}/cmake/uninstall.cmake)

file(GLOB_RECURSE left LIST_DIRECTORIES true "${prefix}/*")
if(left)
  message(FATAL_ERROR "left in the prefix after the removal: ${left}")
endif()
if(EXISTS "${record}")
  message(FATAL_ERROR "the record outlived the removal")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
