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
# The C and C++ libraries the program links to, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
