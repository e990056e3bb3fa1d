# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack (CPACK_PROJECT_CONFIG_FILE) before it makes a package. For the Debian package, the
# libraries the programs link, as dpkg-shlibdeps names their packages, join the package's
# dependencies. CPack's own CPACK_DEBIAN_PACKAGE_SHLIBDEPS would find the programs by running
# `file` once for every installed file, thousands of them in the demo world; the programs are
# known, so they are asked directly.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
file(STRINGS ${CPACK_TARVISK_PROGRAMS_FILE} programs)  # their paths in the build folder
set(work ${CPACK_TARVISK_SHLIBDEPS_DIR})
file(REMOVE_RECURSE ${work})
file(WRITE ${work}/debian/control "")  # dpkg-shlibdeps wants to be inside a Debian source tree
execute_process(COMMAND dpkg-shlibdeps -O ${programs}
  WORKING_DIRECTORY ${work}
  OUTPUT_VARIABLE shlibs OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_VARIABLE warnings  # that the programs are not below debian/, as in a Debian source tree
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT shlibs MATCHES "^shlibs:Depends=(.+)$")
  message(FATAL_ERROR "dpkg-shlibdeps found no dependencies of ${programs}: ${shlibs}${warnings}")
endif()
set(depends "${CMAKE_MATCH_1}")
if(CPACK_DEBIAN_PACKAGE_DEPENDS)
  string(PREPEND depends "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
