# Renders the manual page with groff and fails on any warning: groff itself
# exits 0 whatever it warns about. Run as
#   cmake -DGROFF=... -DPAGE=... -P man_page_lint.cmake
execute_process(
  COMMAND ${GROFF} -man -ww -z ${PAGE}
  RESULT_VARIABLE status
  ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff on ${PAGE} (status ${status}):\n${warnings}")
endif()
