# SPDX-License-Identifier: GPL-3.0-or-later
# Where `cmake --install` puts the program. On Linux the GNU install folders: the executables in
# bin, the program's own files (demo world, language files) in share/tarvisk and the Windows pieces
# that run in the game's Wine prefix in share/tarvisk/windows. On Windows one folder holds it all,
# as the program folder does in a build folder.
include(GNUInstallDirs)
if(WIN32)
  set(TARVISK_INSTALL_BIN_DIR .)
  set(TARVISK_INSTALL_DATA_DIR .)
  set(TARVISK_INSTALL_GAME_PIECES_DIR .)
  set(TARVISK_SHARED_DATA_FROM_BIN "")
else()
  set(TARVISK_INSTALL_BIN_DIR ${CMAKE_INSTALL_BINDIR})
  set(TARVISK_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/tarvisk)
  set(TARVISK_INSTALL_GAME_PIECES_DIR ${TARVISK_INSTALL_DATA_DIR}/windows)
  # An installed program finds its own files from its executable's folder, wherever the prefix is.
  file(RELATIVE_PATH TARVISK_SHARED_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tarvisk)
endif()
