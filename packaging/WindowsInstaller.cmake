# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer, made by CPack's NSIS generator with makensis (Debian's nsis): the program
# folder as `cmake --install` lays it out, the licence to agree to, a Start-menu shortcut, hero
# lists (.h5z) opening in Tarvisk, and an uninstaller that takes all of it away again.
#
# Who installs: a user with administrator rights installs for all users (Program Files, the
# machine's part of the registry); any other user installs for themselves alone, without being
# asked for rights they do not have (the user's own folders and part of the registry). CPack's
# template asks for administrator rights unconditionally; "highest" asks only those who have them.
# A silent install takes /S and /D=<folder>.

set(CPACK_NSIS_PACKAGE_NAME "Tarvisk")
set(CPACK_NSIS_DISPLAY_NAME "Tarvisk ${PROJECT_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tarvisk")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Tarvisk")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# A 64-bit installer for the 64-bit program (NSIS's default stub is 32-bit, which 64-bit-only
# systems such as Wine without its 32-bit half cannot run).
string(JOIN "\n" CPACK_NSIS_DEFINES "RequestExecutionLevel highest" "Target amd64-unicode")
set(CPACK_NSIS_INSTALLED_ICON_NAME "tarvisk.exe")
set(CPACK_NSIS_URL_INFO_ABOUT "https://tarvisk.org")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_PACKAGE_EXECUTABLES "tarvisk;Tarvisk")
set(CPACK_NSIS_MUI_FINISHPAGE_RUN "tarvisk.exe")

# The hero list file type, in the part of the registry the install is for (SHCTX: the machine's
# for all users, the user's own otherwise). The extension is given back on uninstall only while
# it still names our type.
set(file_type "Tarvisk.HeroList")
string(JOIN "\n" CPACK_NSIS_EXTRA_INSTALL_COMMANDS
  "WriteRegStr SHCTX 'Software\\Classes\\.h5z' '' '${file_type}'"
  "WriteRegStr SHCTX 'Software\\Classes\\${file_type}' '' 'Tarvisk hero list'"
  "WriteRegStr SHCTX 'Software\\Classes\\${file_type}\\DefaultIcon' '' '$INSTDIR\\tarvisk.exe,0'"
  "WriteRegStr SHCTX 'Software\\Classes\\${file_type}\\shell\\open\\command' '' '\"$INSTDIR\\tarvisk.exe\" \"%1\"'"
  "System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'")
# What the program itself wrote into its folder when it could (settings, templates, logs) goes
# with it.
string(JOIN "\n" CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
  "ReadRegStr $0 SHCTX 'Software\\Classes\\.h5z' ''"
  "StrCmp $0 '${file_type}' 0 +2"
  "DeleteRegKey SHCTX 'Software\\Classes\\.h5z'"
  "DeleteRegKey SHCTX 'Software\\Classes\\${file_type}'"
  "System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'"
  "Delete '$INSTDIR\\Tarvisk.ini'"
  "Delete '$INSTDIR\\Search.ini'"
  "RMDir /r '$INSTDIR\\Logs'")
