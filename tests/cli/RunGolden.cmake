# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one command-line case and compares its standard output byte for byte with the expected
# file. -DCOMMAND=<program|arg|arg...> -DEXPECTED=<file> -DACTUAL=<file>
# With the environment variable TARVISK_UPDATE_GOLDEN set, the expected file is rewritten instead
# (after a deliberate change of an output format or of the demo world).
string(REPLACE "|" ";" command "${COMMAND}")
execute_process(COMMAND ${command} OUTPUT_FILE "${ACTUAL}" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The command failed (${status}): ${errors}")
endif()
if(DEFINED ENV{TARVISK_UPDATE_GOLDEN})
  file(COPY_FILE "${ACTUAL}" "${EXPECTED}")
  return()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${ACTUAL}" "${EXPECTED}" RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "The output differs from the expected one:\n  diff ${EXPECTED} ${ACTUAL}")
endif()
