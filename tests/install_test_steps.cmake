# The steps that the install tests share: running a command in the build
# directory, an install as `cmake --install` runs it, and cpack.

# Runs the command in the build directory; fails unless it succeeds.
function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${BUILD}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} (status ${status}):\n${output}")
  endif()
endfunction()

# The install into `prefix`, its record kept in `record` rather than in the
# build directory.
function(install_into_prefix prefix record)
  run(${CMAKE_COMMAND} -DCMAKE_INSTALL_PREFIX=${prefix} -DVARDLE_INSTALL_RECORD=${record}
      -P cmake_install.cmake)
  foreach(installed bin/vardle share/man/man1/vardle.1.gz share/bash-completion/completions/vardle
                    share/doc/vardle/copyright)
    if(NOT EXISTS "${prefix}/${installed}")
      message(FATAL_ERROR "the install left out ${installed}")
    endif()
  endforeach()
  # The examples as they are in the source, to copy and fill in.
  foreach(example template.txt belgium.txt)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${SOURCE}/examples/${example}"
                            "${prefix}/share/doc/vardle/examples/${example}"
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      message(FATAL_ERROR "the installed examples/${example} is not the source's")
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
