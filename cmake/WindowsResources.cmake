# SPDX-License-Identifier: GPL-3.0-or-later
# What Windows shows of the programs: the icon (for the program, its shortcut and the hero lists it
# opens) and the version information of a file's Properties (product, version, description,
# copyright, licence), both compiled into each executable as a resource.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
enable_language(RC)

# The ICO, made at build time from the SVG icon in the sizes Windows asks for.
set(TARVISK_ICON_FILE ${CMAKE_BINARY_DIR}/windows-resources/tarvisk.ico)
set(icon_svg ${PROJECT_SOURCE_DIR}/packaging/icons/org.tarvisk.Tarvisk.svg)
get_filename_component(icon_dir ${TARVISK_ICON_FILE} DIRECTORY)
set(pngs)
set(render_commands)
foreach(size 16 24 32 48 64 256)
  list(APPEND pngs ${icon_dir}/${size}.png)
  list(APPEND render_commands COMMAND ${RSVG_CONVERT} --width=${size} --height=${size}
                                      --output=${icon_dir}/${size}.png ${icon_svg})
endforeach()
add_custom_command(OUTPUT ${TARVISK_ICON_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
  ${render_commands}
  COMMAND ${ICOTOOL} --create --output=${TARVISK_ICON_FILE} ${pngs}
  DEPENDS ${icon_svg} VERBATIM)
add_custom_target(tarvisk_windows_icon DEPENDS ${TARVISK_ICON_FILE})

set(TARVISK_VENDOR "The Tarvisk developers")
set(TARVISK_COPYRIGHT_YEARS 2026)

# tarvisk_windows_resources(<target> <description>): the icon and the version information of the
# executable <target>, described by <description> in its Properties.
function(tarvisk_windows_resources target description)
  set(TARVISK_TARGET ${target})
  set(TARVISK_FILE_DESCRIPTION ${description})
  set(rc ${CMAKE_BINARY_DIR}/windows-resources/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/WindowsVersion.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${TARVISK_ICON_FILE})
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} tarvisk_windows_icon)
endfunction()
