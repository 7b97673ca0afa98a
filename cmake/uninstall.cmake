# Removes what the installs from one build directory made, as noted in its
# record (cmake/install_record.cmake): every file, then every directory they
# made that is empty now, deepest first. Run as
#   cmake -DVARDLE_INSTALL_RECORD=.../installed_files.txt -P uninstall.cmake
#
# A file or directory that cannot be removed (another user's prefix, without
# sudo) is named in an error, and the record then keeps what is still there,
# so that the same removal with the rights it needs can finish the work.
# file(REMOVE) and file(REMOVE_RECURSE) say nothing when the system refuses,
# hence the look after each.
if(NOT EXISTS "${VARDLE_INSTALL_RECORD}")
  message(STATUS "Nothing to remove: no install from this build directory is on record")
  return()
endif()
file(STRINGS "${VARDLE_INSTALL_RECORD}" paths)

set(directories)
set(still_there)
set(refused FALSE)
set(removed_any FALSE)
foreach(path IN LISTS paths)
  if(path MATCHES "/$")
    list(APPEND directories "${path}")
  elseif(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing ${path}")
    file(REMOVE "${path}")
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
      message(SEND_ERROR "Cannot remove ${path}")
      list(APPEND still_there "${path}")
      set(refused TRUE)
    else()
      set(removed_any TRUE)
    endif()
  endif()
endforeach()

# Longest first puts each directory before the one that holds it.
list(SORT directories COMPARE STRING ORDER DESCENDING)
foreach(directory IN LISTS directories)
  if(NOT IS_DIRECTORY "${directory}")
    continue()
  endif()
  file(GLOB left LIST_DIRECTORIES true "${directory}*")
  if(NOT left)
    message(STATUS "Removing ${directory}")
    file(REMOVE_RECURSE "${directory}")
    if(IS_DIRECTORY "${directory}")
      message(SEND_ERROR "Cannot remove ${directory}")
      set(refused TRUE)
    else()
      set(removed_any TRUE)
    endif()
  endif()
  # A directory that holds what could not be removed may be emptied later.
  if(IS_DIRECTORY "${directory}")
    list(APPEND still_there "${directory}")
  endif()
endforeach()

if(refused)
  # Written only when something did go, so that a record this user may not
  # write is left as it was when nothing could be removed.
  if(removed_any)
    list(JOIN still_there "\n" text)
    file(WRITE "${VARDLE_INSTALL_RECORD}" "${text}\n")
  endif()
  message(FATAL_ERROR
          "Not everything could be removed; ${VARDLE_INSTALL_RECORD} keeps what is still "
          "installed (use sudo for a prefix you needed it for)")
endif()
file(REMOVE "${VARDLE_INSTALL_RECORD}")
if(EXISTS "${VARDLE_INSTALL_RECORD}")
  message(FATAL_ERROR "Cannot remove ${VARDLE_INSTALL_RECORD}")
endif()
