# Removes the coverage counts under DIR, so that the run of the suite that
# follows is counted alone. ctest runs it before the tests of a coverage
# build (tests/CMakeLists.txt).
#
#   cmake -DDIR=BUILD_DIRECTORY -P reset_coverage_counts.cmake
file(GLOB_RECURSE counts "${DIR}/*.gcda")
if(counts)
  file(REMOVE ${counts})
endif()
