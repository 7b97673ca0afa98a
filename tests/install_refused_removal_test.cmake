# A removal that the system refuses is no success: run by a user who may not
# remove the installed files, the uninstall names each file it could not
# remove, fails, and keeps the record of what is still installed, so that
# the same removal with the rights it needs (here root's) finishes the work.
# Needs root, to install as one user and remove as another (65534). Run as
#   cmake -DBUILD=... -DSOURCE=... -DSCRATCH=... -DSKIP_LOG=... -P install_refused_removal_test.cmake
# It prints "Skipped: " and its reason, and adds them to SKIP_LOG, where it
# cannot run.
cmake_minimum_required(VERSION 3.25)

function(skip reason)
  if(SKIP_LOG)
    file(APPEND "${SKIP_LOG}" "  install.refused_removal: ${reason}\n")
  endif()
  message("Skipped: ${reason}")
endfunction()

execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT user STREQUAL "0")
  skip("removing as another user what root installed needs root")
  return()
endif()
find_program(SETPRIV setpriv)
if(NOT SETPRIV)
  skip("needs setpriv to run the removal as another user")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/install_test_steps.cmake")

# All in a directory that the other user may enter, which the build tree
# need not be.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/home" "${SCRATCH}/record")
set(place "${SCRATCH}")
while(NOT place STREQUAL "/")
  execute_process(COMMAND ${SETPRIV} --reuid=65534 --regid=65534 --clear-groups test -x "${place}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE_RECURSE "${SCRATCH}")
    execute_process(COMMAND mktemp -d -t vardle-refused-removal-XXXXXX OUTPUT_VARIABLE SCRATCH
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(CHMOD "${SCRATCH}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
         GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    file(MAKE_DIRECTORY "${SCRATCH}/home" "${SCRATCH}/record")
    break()
  endif()
  get_filename_component(place "${place}" DIRECTORY)
endwhile()
set(prefix "${SCRATCH}/home/.local")
set(record "${SCRATCH}/record/installed_files.txt")
configure_file("${SOURCE}/cmake/uninstall.cmake" "${SCRATCH}/uninstall.cmake" COPYONLY)

install_into_prefix("${prefix}" "${record}")
file(STRINGS "${record}" recorded)
set(files)
foreach(path IN LISTS recorded)
  if(NOT path MATCHES "/$")
    list(APPEND files "${path}")
  endif()
endforeach()

# Runs the removal as the other user; `status` and `output` are what it gave.
macro(remove_as_other_user)
  execute_process(COMMAND ${SETPRIV} --reuid=65534 --regid=65534 --clear-groups
                          ${CMAKE_COMMAND} -DVARDLE_INSTALL_RECORD=${record}
                          -P ${SCRATCH}/uninstall.cmake
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "\n +" " " output "${output}")  # the lines CMake breaks
endmacro()

# Fails unless the run failed and named as not removed exactly `refused` of
# the recorded files.
function(expect_refused refused)
  if(status EQUAL 0)
    message(FATAL_ERROR "the refused removal exited with status 0:\n${output}")
  endif()
  foreach(path IN LISTS files)
    string(FIND "${output}" "Cannot remove ${path}\n" at)
    if(path IN_LIST refused AND at EQUAL -1)
      message(FATAL_ERROR "the removal did not name ${path}:\n${output}")
    elseif(NOT path IN_LIST refused AND NOT at EQUAL -1)
      message(FATAL_ERROR "the removal named ${path}, which it removed:\n${output}")
    endif()
  endforeach()
endfunction()

# Nothing can be removed: every file is named, all stay, and the record is as
# it was.
file(READ "${record}" record_before)
remove_as_other_user()
expect_refused("${files}")
foreach(path IN LISTS files)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${path} is gone after a refused removal")
  endif()
endforeach()
if(NOT EXISTS "${record}")
  message(FATAL_ERROR "the refused removal took its record away:\n${output}")
endif()
file(READ "${record}" record_after)
if(NOT record_after STREQUAL record_before)
  message(FATAL_ERROR "the record changed:\n${record_before}\nbecame\n${record_after}")
endif()

# The program's directory is the other user's now, and the record too: the
# program goes, the rest is named and stays, and so does bin/, which its
# holder's owner alone may remove. The record keeps all that is still there.
execute_process(COMMAND chown 65534:65534 "${prefix}/bin" "${SCRATCH}/record" "${record}")
remove_as_other_user()
set(rest "${files}")
list(REMOVE_ITEM rest "${prefix}/bin/vardle")
expect_refused("${rest}")
if(EXISTS "${prefix}/bin/vardle")
  message(FATAL_ERROR "the program's removal was refused:\n${output}")
endif()
string(FIND "${output}" "Cannot remove ${prefix}/bin/\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the removal did not name ${prefix}/bin/:\n${output}")
endif()
file(STRINGS "${record}" kept)
list(SORT kept)
set(expected "${recorded}")
list(REMOVE_ITEM expected "${prefix}/bin/vardle")
list(SORT expected)
if(NOT kept STREQUAL expected)
  message(FATAL_ERROR "the record kept\n${kept}\nnot\n${expected}")
endif()

# Root removes the rest, the prefix that the install made included.
run(${CMAKE_COMMAND} -DVARDLE_INSTALL_RECORD=${record} -P ${SCRATCH}/uninstall.cmake)
if(EXISTS "${prefix}" OR EXISTS "${record}")
  file(GLOB_RECURSE left LIST_DIRECTORIES true "${SCRATCH}/*")
  message(FATAL_ERROR "left after root's removal: ${left}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
