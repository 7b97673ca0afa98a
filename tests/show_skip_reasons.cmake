# Shows, after a ctest run, each test that skipped itself and why, from the
# file that the tests wrote them to (support/skip_reasons.cpp): ctest alone
# shows only that a test was skipped.
#
#   cmake -DLOG=FILE -P show_skip_reasons.cmake
if(EXISTS "${LOG}")
  file(READ "${LOG}" reasons)
  if(NOT reasons STREQUAL "")
    # A line for each test, in order of its name. A semicolon would part a
    # line in two as a list: it stands aside as an ASCII unit separator.
    string(ASCII 31 aside)
    string(REPLACE ";" "${aside}" reasons "${reasons}")
    string(REGEX REPLACE "\n$" "" reasons "${reasons}")
    string(REPLACE "\n" ";" reasons "${reasons}")
    list(SORT reasons)
    list(JOIN reasons "\n" reasons)
    string(REPLACE "${aside}" ";" reasons "${reasons}")
    message("Tests skipped, and why:\n${reasons}\n")
  endif()
endif()
