# Line and branch coverage of src/ by the test suite, reported by gcovr.
# Build with VARDLE_COVERAGE=ON (the coverage preset), run the tests, then
# build the coverage_report target.

set(VARDLE_COVERAGE_LINE_FLOOR 0 CACHE STRING "Least line coverage of src/, in percent")
set(VARDLE_COVERAGE_BRANCH_FLOOR 0 CACHE STRING "Least branch coverage of src/, in percent")

find_program(GCOVR_PROGRAM gcovr REQUIRED)

# Counts add up from run to run; each run of the suite starts them again
# (cmake/reset_coverage_counts.cmake, run by ctest), so that a report covers
# one run, however often the build is configured in between.

set(coverage_dir ${PROJECT_BINARY_DIR}/coverage)
# The branches the compiler adds for unwinding belong to no path the code
# chose, so they are left out; every throw the code makes stays in.
set(gcovr_sources
    --root ${PROJECT_SOURCE_DIR} --filter ${PROJECT_SOURCE_DIR}/src/
    --object-directory ${PROJECT_BINARY_DIR} --exclude-directories ".*/CompilerIdCXX"
    --exclude-throw-branches --exclude-unreachable-branches
    # Counts are looked for in this build only: another build's tree may
    # reach anywhere (a Wine prefix links to the root of the file system).
    ${PROJECT_BINARY_DIR})
add_custom_target(coverage_report
  COMMAND ${CMAKE_COMMAND} -E make_directory ${coverage_dir}
  COMMAND ${GCOVR_PROGRAM} ${gcovr_sources}
          --txt ${coverage_dir}/lines.txt
          --html-details ${coverage_dir}/index.html
          --print-summary
          --fail-under-line ${VARDLE_COVERAGE_LINE_FLOOR}
          --fail-under-branch ${VARDLE_COVERAGE_BRANCH_FLOOR}
  COMMAND ${GCOVR_PROGRAM} ${gcovr_sources} --branches --txt ${coverage_dir}/branches.txt
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Coverage of src/: ${coverage_dir}/index.html"
  VERBATIM)
