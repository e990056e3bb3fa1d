# SPDX-License-Identifier: GPL-3.0-or-later
# The DLLs the Windows programs load besides the system's: MinGW's shared runtime (the window,
# the tool and Qt share one copy of it), zlib and, with the window, Qt's libraries and the plugins it
# loads at run time (the windows and offscreen platforms, the Windows style). They are copied
# beside the executables of the build, where Windows looks first, and installed with the program.
# The pieces on the game's side carry their runtime instead (tarvisk_game_side_runtime).

# tarvisk_windows_runtime_file(<variable> <file name>): where the cross compiler keeps a runtime DLL.
function(tarvisk_windows_runtime_file variable name)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
                  OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${file}" OR NOT EXISTS "${file}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${name}")
  endif()
  get_filename_component(file ${file} REALPATH)
  set(${variable} ${file} PARENT_SCOPE)
endfunction()

set(runtime_dlls)
foreach(name libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  tarvisk_windows_runtime_file(dll ${name})
  list(APPEND runtime_dlls ${dll})
endforeach()
# zlib, which libzip (the import) is linked against: Debian's libz-mingw-w64. Windows has no
# zlib1.dll of its own (Wine has, which hides a missing one until a player starts the program).
find_file(TARVISK_WINDOWS_ZLIB_DLL zlib1.dll PATHS /usr/${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32/lib
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
list(APPEND runtime_dlls ${TARVISK_WINDOWS_ZLIB_DLL})

# Beside the executables: copied by the build, again whenever the compiler's DLL changes.
set(copies)
foreach(dll ${runtime_dlls})
  get_filename_component(name ${dll} NAME)
  set(copy ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name})
  add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy ${dll} ${copy} DEPENDS ${dll} VERBATIM)
  list(APPEND copies ${copy})
endforeach()
add_custom_target(tarvisk_windows_runtime ALL DEPENDS ${copies})
install(FILES ${runtime_dlls} DESTINATION ${TARVISK_INSTALL_BIN_DIR})

# tarvisk_deploy_qt(): the window's Qt libraries, the platform plugins, the style and Qt's
# translations copied beside the executables, in the folders Qt and the window look in there. The offscreen platform serves the
# tests and is not installed.
function(tarvisk_deploy_qt)
  set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  set(commands)
  foreach(library Core Gui Widgets Concurrent)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Qt6::${library}> ${bin})
  endforeach()
  foreach(plugin platforms:QWindowsIntegrationPlugin platforms:QOffscreenIntegrationPlugin
                 styles:QWindowsVistaStylePlugin)
    string(REPLACE ":" ";" parts ${plugin})
    list(GET parts 0 folder)
    list(GET parts 1 name)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/${folder}
                         COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Qt6::${name}> ${bin}/${folder})
  endforeach()
  # Qt's own texts in the interface languages other than English, which the window loads from
  # "translations" beside itself: the files of Debian's qt6-translations-l10n, the same for every
  # platform, from the host's Qt that built this one.
  set(qt_translations)
  foreach(lang ru de)
    find_file(TARVISK_QTBASE_${lang}_QM qtbase_${lang}.qm PATHS /usr/share/qt6/translations
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(TARVISK_QTBASE_${lang}_QM)
      list(APPEND qt_translations ${TARVISK_QTBASE_${lang}_QM})
    endif()
  endforeach()
  if(qt_translations)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/translations
                         COMMAND ${CMAKE_COMMAND} -E copy_if_different ${qt_translations} ${bin}/translations)
    install(FILES ${qt_translations} DESTINATION ${TARVISK_INSTALL_BIN_DIR}/translations)
  else()
    message(WARNING "Qt's translations (qt6-translations-l10n) are missing: the Windows window's standard "
                    "dialogs stay English")
  endif()
  add_custom_target(tarvisk_qt_runtime ALL ${commands} VERBATIM)

  install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
                $<TARGET_FILE:Qt6::Concurrent>
          DESTINATION ${TARVISK_INSTALL_BIN_DIR})
  install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION ${TARVISK_INSTALL_BIN_DIR}/platforms)
  install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION ${TARVISK_INSTALL_BIN_DIR}/styles)
endfunction()
