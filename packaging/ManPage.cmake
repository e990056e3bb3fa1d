# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the man page of tarvisk-cli from its own help: help2man turns the tool's --help into the
# page, and the help of every subcommand follows in a section of its own. Run as
#   cmake -DTOOL=<tarvisk-cli> -DVERSION=<x.y.z> -DOUTPUT=<page.1> -P ManPage.cmake
execute_process(COMMAND ${TOOL} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOOL} --help failed: ${status}")
endif()

# The subcommands are the lines of the help's "Subcommands:" list.
string(REGEX REPLACE ".*\nSubcommands:\n" "" listed "${help}")
string(REGEX MATCHALL "\n?  [a-z][a-z0-9-]*" names "\n${listed}")
set(include "[SUBCOMMANDS]\n")
foreach(entry IN LISTS names)
  string(STRIP "${entry}" name)
  execute_process(COMMAND ${TOOL} ${name} --help OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TOOL} ${name} --help failed: ${status}")
  endif()
  # Shown as it is: backslashes and lines that start like a request are escaped for roff.
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  string(APPEND include ".SS ${name}\n.nf\n${text}.fi\n")
endforeach()
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(WRITE ${folder}/tarvisk-cli.h2m "${include}")

execute_process(
  COMMAND help2man --no-info --section=1 --version-string=${VERSION}
          "--name=level-up predictions, reports and skill-path searches from the command line"
          --include=${folder}/tarvisk-cli.h2m --output=${OUTPUT} ${TOOL}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed for ${TOOL}: ${status}")
endif()
