# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one of the window's Qt tests of the Windows build under Wine (CTest: cmake -P this file),
# on the offscreen platform or on another one (windows: Windows' own, which needs an X display).
# Qt Test of a Windows program writes its log past Wine's standard output, so the log goes to a
# file, which is shown here; the test's exit status is the result.
#   -DWINE=<wine program> -DTEST=<test .exe> -DLOG=<log file> [-DPLATFORM=windows]
#   [-DFUNCTIONS=<the test functions to run, all when not given>]
if(NOT PLATFORM)
  set(PLATFORM offscreen)
endif()
file(REMOVE ${LOG})
execute_process(COMMAND ${WINE} ${TEST} -platform ${PLATFORM} ${FUNCTIONS} -o "Z:${LOG},txt" RESULT_VARIABLE status)
if(EXISTS ${LOG})
  file(READ ${LOG} log)
  message("${log}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST} ended with ${status}")
endif()
