# SPDX-License-Identifier: GPL-3.0-or-later
# CPack: a Debian package on Linux (`cpack -G DEB` in a native build folder), an installer and a
# zip archive on Windows (`cpack -G NSIS` and `cpack -G ZIP` in the mingw-x86_64 build folder). All
# hold what `cmake --install` installs.
set(CPACK_PACKAGE_NAME tarvisk)
set(CPACK_PACKAGE_VENDOR "The Tarvisk developers")
set(CPACK_PACKAGE_CONTACT "The Tarvisk developers <developers@tarvisk.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "level-up planner for a turn-based fantasy strategy game")
# The long description, in lines that fit Debian's control file.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tarvisk re-runs the game's level-up generator and rules exactly, so it shows"
  "every future level-up of a hero as a tree of choices and searches that tree"
  "for the chain of choices that reaches a wanted skill or perk. It also shows"
  "armies, artifacts, spell books, town spells and the calendar, read live from"
  "the running game or from saved hero lists."
  ""
  "The package holds the window (tarvisk), the command-line tool (tarvisk-cli),"
  "a demo world to try them on and, when built, the Windows pieces that run"
  "beside the game under Wine.")
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

if(WIN32)
  set(CPACK_GENERATOR NSIS ZIP)
  set(CPACK_PACKAGE_FILE_NAME tarvisk-${PROJECT_VERSION}-windows)
  include(WindowsInstaller.cmake)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)  # "games" is for games themselves (/usr/games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The libraries the programs link, from dpkg-shlibdeps when cpack runs (DebianDepends.cmake);
  # Qt's platform plugins are loaded at run time, so no library names them: without them the
  # window cannot open.
  set(programs $<TARGET_FILE:tarvisk-cli>)
  if(TARGET tarvisk)
    list(APPEND programs $<TARGET_FILE:tarvisk>)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  endif()
  set(CPACK_TARVISK_PROGRAMS_FILE ${CMAKE_CURRENT_BINARY_DIR}/programs.txt)
  file(GENERATE OUTPUT ${CPACK_TARVISK_PROGRAMS_FILE} CONTENT "$<JOIN:${programs},\n>")
  set(CPACK_TARVISK_SHLIBDEPS_DIR ${CMAKE_CURRENT_BINARY_DIR}/shlibdeps)
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/DebianDepends.cmake)
  if(TARVISK_GAME_PIECES_DIR)
    set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wine64")
  endif()
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

include(CPack)
