# Removes what the installs from one build directory made, as noted in its
# record (cmake/install_record.cmake): every file, then every directory they
# made that is empty now, deepest first. Run as
#   cmake -DVARDLE_INSTALL_RECORD=.../installed_files.txt -P uninstall.cmake
if(NOT EXISTS "${VARDLE_INSTALL_RECORD}")
  message(STATUS "Nothing to remove: no install from this build directory is on record")
  return()
endif()
file(STRINGS "${VARDLE_INSTALL_RECORD}" paths)

set(directories)
foreach(path IN LISTS paths)
  if(path MATCHES "/$")
    list(APPEND directories "${path}")
  elseif(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing ${path}")
    file(REMOVE "${path}")
  endif()
endforeach()

# Longest first puts each directory before the one that holds it.
list(SORT directories COMPARE STRING ORDER DESCENDING)
foreach(directory IN LISTS directories)
  file(GLOB left LIST_DIRECTORIES true "${directory}*")
  if(IS_DIRECTORY "${directory}" AND NOT left)
    message(STATUS "Removing ${directory}")
    file(REMOVE_RECURSE "${directory}")
  endif()
endforeach()

file(REMOVE "${VARDLE_INSTALL_RECORD}")
