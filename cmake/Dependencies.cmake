# SPDX-License-Identifier: GPL-3.0-or-later
# The libraries the core and the command-line tool build on, all from Debian's packages.
# A native build finds them as installed. A Windows cross build (mingw-w64) has no Windows builds
# of them, so it takes the header-only ones from the same Debian packages and compiles pugixml
# from the source of Debian's pugixml package, which scripts/install-deps.sh unpacks into
# TARVISK_PUGIXML_SOURCE_DIR.

if(NOT CMAKE_CROSSCOMPILING)
  find_package(pugixml REQUIRED)
  find_package(utf8cpp REQUIRED)
  find_package(CLI11 REQUIRED)
  find_package(nlohmann_json REQUIRED)
  find_package(Threads REQUIRED)
  # Game archives (zip) and DXT-compressed images, for the game-data import and the demo game.
  # libzip through pkg-config: Debian's CMake package file insists on the separate zip tools.
  # libsquish by hand: its pkg-config file names the include folder "/include".
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
  find_path(SQUISH_INCLUDE_DIR squish.h REQUIRED)
  find_library(SQUISH_LIBRARY squish REQUIRED)
  add_library(squish::squish UNKNOWN IMPORTED)
  set_target_properties(squish::squish PROPERTIES
    IMPORTED_LOCATION ${SQUISH_LIBRARY} INTERFACE_INCLUDE_DIRECTORIES ${SQUISH_INCLUDE_DIR})
  return()
endif()

# The search's threads (winpthreads under mingw-w64's posix threads).
find_package(Threads REQUIRED)

set(TARVISK_PUGIXML_SOURCE_DIR /usr/local/src/tarvisk/pugixml CACHE PATH
    "Source of Debian's pugixml package, for cross builds (scripts/install-deps.sh unpacks it)")
if(NOT EXISTS ${TARVISK_PUGIXML_SOURCE_DIR}/src/pugixml.cpp)
  message(FATAL_ERROR "No pugixml source in ${TARVISK_PUGIXML_SOURCE_DIR}: run scripts/install-deps.sh")
endif()
add_library(pugixml STATIC ${TARVISK_PUGIXML_SOURCE_DIR}/src/pugixml.cpp)
target_include_directories(pugixml SYSTEM PUBLIC ${TARVISK_PUGIXML_SOURCE_DIR}/src)
add_library(pugixml::pugixml ALIAS pugixml)

# Only the needed headers of the native include folder, linked into one folder of their own: the
# whole of /usr/include would put the native system's headers before the cross compiler's.
set(headers ${CMAKE_BINARY_DIR}/native-headers)
file(MAKE_DIRECTORY ${headers})
foreach(entry CLI nlohmann utf8cpp/utf8 utf8cpp/utf8.h)
  get_filename_component(name ${entry} NAME)
  if(NOT EXISTS /usr/include/${entry})
    message(FATAL_ERROR "/usr/include/${entry} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${entry} ${headers}/${name} SYMBOLIC)
endforeach()
foreach(target utf8cpp CLI11::CLI11 nlohmann_json::nlohmann_json)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${headers})
endforeach()

# The larger libraries of the Windows build, cross-built once per machine by
# scripts/build-windows-libs.sh from the sources of Debian's packages of the versions installed
# here, each in a folder named after that version: libzip and libsquish for the import, Qt for
# the window. Qt's build tools (moc, uic, rcc) are the native Qt's of the same version.
set(TARVISK_WINDOWS_LIBS_ROOT /usr/local/src/tarvisk CACHE PATH
    "Folder holding the libraries scripts/build-windows-libs.sh built for Windows")

# tarvisk_windows_library(<variable> <name> <Debian -dev package>): the folder of the library's
# Windows build, or empty when it has not been built.
function(tarvisk_windows_library variable name dev_package)
  execute_process(COMMAND dpkg-query -W -f=\${source:Version} ${dev_package}
                  OUTPUT_VARIABLE version RESULT_VARIABLE status ERROR_QUIET)
  set(prefix ${TARVISK_WINDOWS_LIBS_ROOT}/${name}-${version}-${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
  if(status EQUAL 0 AND EXISTS ${prefix}/.complete)
    set(${variable} ${prefix} PARENT_SCOPE)
  else()
    set(${variable} "" PARENT_SCOPE)
  endif()
endfunction()

tarvisk_windows_library(libzip_prefix libzip libzip-dev)
tarvisk_windows_library(squish_prefix squish libsquish-dev)
if(libzip_prefix AND squish_prefix)
  add_library(PkgConfig::LIBZIP STATIC IMPORTED)
  set_target_properties(PkgConfig::LIBZIP PROPERTIES
    IMPORTED_LOCATION ${libzip_prefix}/lib/libzip.a
    INTERFACE_INCLUDE_DIRECTORIES ${libzip_prefix}/include
    INTERFACE_LINK_LIBRARIES "z;advapi32")
  add_library(squish::squish STATIC IMPORTED)
  set_target_properties(squish::squish PROPERTIES
    IMPORTED_LOCATION ${squish_prefix}/lib/libsquish.a
    INTERFACE_INCLUDE_DIRECTORIES ${squish_prefix}/include)
else()
  message(STATUS "No Windows build of libzip and libsquish (scripts/build-windows-libs.sh): no import command")
endif()

tarvisk_windows_library(TARVISK_WINDOWS_QT_DIR qt6 qt6-base-dev)
if(TARVISK_WINDOWS_QT_DIR)
  execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH OUTPUT_VARIABLE host_multiarch
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TARVISK_WINDOWS_QT_DIR})
  list(APPEND CMAKE_PREFIX_PATH ${TARVISK_WINDOWS_QT_DIR})
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${host_multiarch}/cmake)
elseif(TARVISK_GUI)
  message(FATAL_ERROR "The window needs Qt for Windows: run scripts/build-windows-libs.sh, or configure with -DTARVISK_GUI=OFF")
endif()
