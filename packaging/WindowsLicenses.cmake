# SPDX-License-Identifier: GPL-3.0-or-later
# The licence texts the Windows packages carry: the program's own licence as LICENSE.txt beside the
# programs, and in licenses/ the licences of every library the packages ship as a DLL or built into
# the programs, each taken from the copyright file of the Debian package it was built from (the
# texts of the very versions shipped, with the parts they bundle), and a README.txt that says which
# file covers what.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${TARVISK_INSTALL_BIN_DIR} RENAME LICENSE.txt)

# library|its licence|the file in licenses/|where Debian keeps its licence text
set(shipped_libraries
  "Qt 6 (Core, Gui, Widgets, Concurrent) and the parts it bundles|LGPL-3.0-only|Qt.txt|/usr/share/doc/qt6-base-dev/copyright"
  "the GNU Lesser General Public License, version 3 (Qt's licence)|LGPL-3.0-only|LGPL-3.0.txt|/usr/share/common-licenses/LGPL-3"
  "zlib|Zlib|zlib.txt|/usr/share/doc/libz-mingw-w64/copyright"
  "libzip|BSD-3-Clause|libzip.txt|/usr/share/doc/libzip-dev/copyright"
  "libsquish|MIT|libsquish.txt|/usr/share/doc/libsquish-dev/copyright"
  "pugixml|MIT|pugixml.txt|/usr/share/doc/libpugixml-dev/copyright"
  "UTF8-CPP|BSL-1.0|utfcpp.txt|/usr/share/doc/libutfcpp-dev/copyright"
  "CLI11|BSD-3-Clause|CLI11.txt|/usr/share/doc/libcli11-dev/copyright"
  "JSON for Modern C++|MIT|nlohmann-json.txt|/usr/share/doc/nlohmann-json3-dev/copyright"
  "MinGW-w64 runtime (winpthreads)|MIT AND BSD-3-Clause|mingw-w64-runtime.txt|/usr/share/doc/mingw-w64-common/copyright"
  "GCC runtime (libstdc++, libgcc)|GPL-3.0-or-later WITH GCC-exception-3.1|gcc-runtime.txt|/usr/share/doc/gcc-mingw-w64-base/copyright")

set(licenses ${CMAKE_BINARY_DIR}/licenses)
file(MAKE_DIRECTORY ${licenses})
set(index "Tarvisk is free software: you can redistribute it and/or modify it under the terms of the\r\n"
          "GNU General Public License, version 3 or (at your option) any later version (LICENSE.txt).\r\n"
          "\r\n"
          "It comes with these libraries, each under its own licence, whose text is in this folder:\r\n"
          "\r\n")
foreach(entry ${shipped_libraries})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 library)
  list(GET fields 1 licence)
  list(GET fields 2 name)
  list(GET fields 3 source)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: run scripts/install-deps.sh")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  # Windows' Notepad and the like read CR LF line ends best.
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${licenses}/${name} "${text}")
  string(APPEND index "  ${name}: ${library}, ${licence}\r\n")
endforeach()
file(WRITE ${licenses}/README.txt ${index})
install(DIRECTORY ${licenses}/ DESTINATION ${TARVISK_INSTALL_BIN_DIR}/licenses)
