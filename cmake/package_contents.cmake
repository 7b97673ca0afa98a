# Read by cpack for each package it makes (CPACK_GENERATOR names that one):
# the Debian package adds the files only it carries.
if(CPACK_GENERATOR STREQUAL "DEB")
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${CPACK_VARDLE_DEBIAN_EXTRA})
endif()
