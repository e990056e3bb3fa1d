# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one command-line case and checks how it ends: -DCOMMAND=<program|arg|arg...>
# -DSTATUS=failure|success, -DERRORS=<regular expression standard error must match>,
# -DOUTPUT=<regular expression standard output must match; empty: it must be empty>.
string(REPLACE "|" ";" command "${COMMAND}")
execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(STATUS STREQUAL "failure" AND status EQUAL 0)
  message(FATAL_ERROR "The command succeeded; it must fail.\nOutput: ${output}\nErrors: ${errors}")
elseif(STATUS STREQUAL "success" AND NOT status EQUAL 0)
  message(FATAL_ERROR "The command failed (${status}): ${errors}")
endif()
if(NOT errors MATCHES "${ERRORS}")
  message(FATAL_ERROR "Standard error does not match \"${ERRORS}\":\n${errors}")
endif()
if(OUTPUT STREQUAL "" AND NOT output STREQUAL "")
  message(FATAL_ERROR "Standard output must be empty:\n${output}")
elseif(NOT OUTPUT STREQUAL "" AND NOT output MATCHES "${OUTPUT}")
  message(FATAL_ERROR "Standard output does not match \"${OUTPUT}\":\n${output}")
endif()
