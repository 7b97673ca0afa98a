# What `cmake --install` puts under the prefix: the program, its manual page,
# its bash completion, the licence and change log that the packages carry,
# and the blank template and the example sheet.
# Each install also notes what it made in the build directory's
# installed_files.txt, which the `uninstall` target reads.
include(GNUInstallDirs)

set(VARDLE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/vardle)
# Where Debian keeps a package's examples.
set(VARDLE_EXAMPLES_DIR ${VARDLE_DOC_DIR}/examples)
# Where bash-completion looks for a command's completion when it is first used.
set(VARDLE_COMPLETION_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
set(VARDLE_INSTALL_RECORD ${PROJECT_BINARY_DIR}/installed_files.txt)

# Before any file: which of the directories the files go to are not there yet.
# The packages leave this out (cmake/packages.cmake installs only the files).
install(CODE "include(\"${PROJECT_SOURCE_DIR}/cmake/install_record.cmake\")
vardle_note_missing_directories(\"${CMAKE_INSTALL_BINDIR};${CMAKE_INSTALL_MANDIR}/man1;${VARDLE_EXAMPLES_DIR};${VARDLE_COMPLETION_DIR}\")"
        COMPONENT install_record)

install(TARGETS vardle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

find_program(GZIP_PROGRAM gzip)

# Installs `name`, a file made in the build tree, into `destination`,
# compressed as Debian expects where gzip is at hand (man and the package
# tools read either form). -n keeps the date and name out of the archive, so
# the same text always gives the same bytes.
function(vardle_install_compressed name destination)
  if(GZIP_PROGRAM)
    string(MAKE_C_IDENTIFIER "vardle_${name}_gz" target)
    add_custom_command(
      OUTPUT ${name}.gz
      COMMAND ${GZIP_PROGRAM} -9 -n -k -f ${name}
      DEPENDS ${PROJECT_BINARY_DIR}/${name}
      VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${name}.gz)
    install(FILES ${PROJECT_BINARY_DIR}/${name}.gz DESTINATION ${destination})
  else()
    install(FILES ${PROJECT_BINARY_DIR}/${name} DESTINATION ${destination})
  endif()
endfunction()

# Both take the version (and the change log the maintainer) from the project.
configure_file(doc/vardle.1.in doc/vardle.1 @ONLY)
vardle_install_compressed(doc/vardle.1 ${CMAKE_INSTALL_MANDIR}/man1)

configure_file(doc/changelog.in doc/changelog @ONLY)
vardle_install_compressed(doc/changelog ${VARDLE_DOC_DIR})
install(FILES LICENSE DESTINATION ${VARDLE_DOC_DIR} RENAME copyright)
# Uncompressed, to copy and fill in as they are (`vardle --template` prints
# the same template).
install(FILES examples/template.txt examples/belgium.txt DESTINATION ${VARDLE_EXAMPLES_DIR})

install(FILES package/vardle.bash-completion DESTINATION ${VARDLE_COMPLETION_DIR} RENAME vardle)

# Debian's checker flags a statically linked program, each link mode by a
# tag of its own; this one is static on purpose (cmake/static_link.cmake),
# and the override says why. Only the Debian package carries it: a plain
# install leaves it out.
if(VARDLE_LINK_MODE MATCHES "^static")
  if(VARDLE_LINK_MODE STREQUAL "static-pie")
    string(CONCAT VARDLE_LINTIAN_OVERRIDE
      "# Position-independent, so that it loads at a new address on each run,\n"
      "# it has the ELF type of a shared library, and it names no library that\n"
      "# it needs because it needs none.\n"
      "vardle: shared-library-lacks-prerequisites [usr/bin/vardle]")
  else()
    set(VARDLE_LINTIAN_OVERRIDE "vardle: statically-linked-binary [usr/bin/vardle]")
  endif()
  configure_file(package/lintian-overrides.in package/lintian-overrides @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/package/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vardle
          COMPONENT debian_package EXCLUDE_FROM_ALL)
endif()

# After every file: the record of this install joins those of earlier ones
# (`cmake -DVARDLE_INSTALL_RECORD=... -P cmake_install.cmake` keeps it
# elsewhere).
install(CODE "if(NOT DEFINED VARDLE_INSTALL_RECORD)
  set(VARDLE_INSTALL_RECORD \"${VARDLE_INSTALL_RECORD}\")
endif()
vardle_record_install(\"\${VARDLE_INSTALL_RECORD}\")" COMPONENT install_record)

# Removes what every install from this build directory made, whatever came
# between (cpack's own installs go elsewhere and are not recorded).
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DVARDLE_INSTALL_RECORD=${VARDLE_INSTALL_RECORD}
          -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
  VERBATIM)
