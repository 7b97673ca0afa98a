# Run inside `cmake --install`: notes what this install makes, so that
# cmake/uninstall.cmake can take it away again. The record holds one
# absolute path a line, a directory's with a slash at its end.

# Notes in vardle_missing_directories each directory of `destinations`
# (relative to the prefix), or above it, that is not there yet: the install
# will make it. The prefix itself and those above it count too, since an
# install into ~/.local makes ~/.local when it is not there.
function(vardle_note_missing_directories destinations)
  get_filename_component(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
  set(missing)
  foreach(destination IN LISTS destinations)
    set(directory "${prefix}/${destination}")
    while(NOT EXISTS "${directory}")
      list(APPEND missing "${directory}/")
      get_filename_component(above "${directory}" DIRECTORY)
      if(above STREQUAL directory)
        break()
      endif()
      set(directory "${above}")
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES missing)
  set(vardle_missing_directories "${missing}" PARENT_SCOPE)
endfunction()

# Adds the files this install wrote, and the directories it made, to
# `record`, keeping what earlier installs noted there.
function(vardle_record_install record)
  set(paths)
  if(EXISTS "${record}")
    file(STRINGS "${record}" paths)
  endif()
  list(APPEND paths ${CMAKE_INSTALL_MANIFEST_FILES} ${vardle_missing_directories})
  list(REMOVE_DUPLICATES paths)
  list(JOIN paths "\n" text)
  file(WRITE "${record}" "${text}\n")
endfunction()
