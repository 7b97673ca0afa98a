# What `cmake --install` puts under the prefix: the program, its manual page,
# and the licence and change log that the packages carry.
include(GNUInstallDirs)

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
configure_file(doc/vardle.1 doc/vardle.1 @ONLY)
vardle_install_compressed(doc/vardle.1 ${CMAKE_INSTALL_MANDIR}/man1)

set(VARDLE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/vardle)
configure_file(doc/changelog.in doc/changelog @ONLY)
vardle_install_compressed(doc/changelog ${VARDLE_DOC_DIR})
install(FILES LICENSE DESTINATION ${VARDLE_DOC_DIR} RENAME copyright)

# Debian's checker flags a statically linked program; this one is static on
# purpose (cmake/static_link.cmake), and the override says why.
if(VARDLE_LINK_MODE STREQUAL "static")
  install(FILES package/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME vardle)
endif()
