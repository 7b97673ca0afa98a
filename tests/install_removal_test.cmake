# Installs the build into a prefix that is not there yet, makes the packages,
# installs and packages again, then removes what was installed: the prefix
# must be gone again, since the install made it. A plain install holds the
# bash completion but never the lintian override, which only the Debian
# package carries. Run as
#   cmake -DBUILD=... -DSOURCE=... -DSCRATCH=... -P install_removal_test.cmake
set(home "${SCRATCH}/home")
set(prefix "${home}/.local")
set(record "${SCRATCH}/installed_files.txt")
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${home}")

include("${CMAKE_CURRENT_LIST_DIR}/install_test_steps.cmake")

install_into_prefix("${prefix}" "${record}")
make_packages()
install_into_prefix("${prefix}" "${record}")
make_packages()
run(${CMAKE_COMMAND} -DVARDLE_INSTALL_RECORD=${record} -P ${SOURCE}/cmake/uninstall.cmake)

file(GLOB_RECURSE left LIST_DIRECTORIES true "${home}/*")
file(GLOB left_hidden LIST_DIRECTORIES true "${home}/.*")
if(left OR left_hidden)
  message(FATAL_ERROR "left after the removal: ${left} ${left_hidden}")
endif()
if(EXISTS "${record}")
  message(FATAL_ERROR "the record outlived the removal")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
