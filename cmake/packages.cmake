# `cpack` in a build directory makes a Debian package and a tar archive of
# what `cmake --install` installs. Name, version, description, licence and
# contact all come from the project and from here.
set(CPACK_PACKAGE_NAME vardle)
set(CPACK_PACKAGE_VENDOR "The vardle authors")
set(CPACK_PACKAGE_CONTACT "${VARDLE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "car-setup sheet to binary setup file converter")
# Debian's extended description: lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "vardle reads a plain-text car-setup sheet (the circuit, wings, gears and\n"
  "brake and, for each axle, packers, dampers, spring rate, ride height and\n"
  "anti-roll bar) from its fixed columns and writes the 84-byte binary setup\n"
  "file, with its signature and checksum, beside it.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
# Debian's own permissions, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# The libraries a dynamically linked program needs, found by dpkg-shlibdeps
# (which needs the file utility). A static program needs none, and its
# package builds with what cmake and dpkg bring.
if(VARDLE_LINK_MODE MATCHES "^static")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

# The packages hold the program's files, not the record that `cmake
# --install` keeps for `uninstall`; the Debian package holds its lintian
# override too (cmake/package_contents.cmake).
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
set(CPACK_VARDLE_DEBIAN_EXTRA "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian_package;/")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_contents.cmake)

include(CPack)
