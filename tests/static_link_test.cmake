# The program is linked as its link mode says (cmake/static_link.cmake),
# whatever else reached the link line: it names no loader (no INTERP
# program header) and no shared library (no NEEDED entry), and a static-pie
# program is position-independent (type DYN) where a static one sits at a
# fixed address (type EXEC). A -pie or -no-pie after -static-pie gives a
# dynamically linked program that runs as well as ever; this is where that
# shows. Run as
#   cmake -DREADELF=... -DPROGRAM=... -DMODE=static-pie|static -P static_link_test.cmake
if(NOT READELF)
  message(FATAL_ERROR "no readelf to read ${PROGRAM} with")
endif()
if(MODE STREQUAL "static-pie")
  set(type DYN)
elseif(MODE STREQUAL "static")
  set(type EXEC)
else()
  message(FATAL_ERROR "no ELF type is known for the link mode \"${MODE}\"")
endif()
execute_process(
  COMMAND ${READELF} -W --file-header --program-headers --dynamic ${PROGRAM}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE headers
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "readelf on ${PROGRAM} (status ${status}):\n${errors}")
endif()

set(faults "")
if(NOT headers MATCHES "\n +Type: +${type} ")
  string(REGEX MATCH "\n +Type:[^\n]*" found "${headers}")
  string(APPEND faults "\n  its ELF type is not ${type}:${found}")
endif()
if(headers MATCHES "\n +INTERP ")
  string(APPEND faults "\n  it names a loader (an INTERP program header)")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${headers}")
if(needed)
  list(JOIN needed "\n    " needed)
  string(APPEND faults "\n  it needs shared libraries:\n    ${needed}")
endif()
if(faults)
  message(FATAL_ERROR "${PROGRAM} is not linked ${MODE}:${faults}")
endif()
