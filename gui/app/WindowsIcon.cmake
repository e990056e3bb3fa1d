# SPDX-License-Identifier: GPL-3.0-or-later
# The program's icon inside tarvisk.exe, which Windows shows for the program, its shortcut and the
# hero lists it opens: an ICO made at build time from the SVG icon, in the sizes Windows asks for.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
enable_language(RC)

set(icon_svg ${PROJECT_SOURCE_DIR}/packaging/icons/org.tarvisk.Tarvisk.svg)
set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icon)
set(pngs)
set(render_commands)
foreach(size 16 24 32 48 64 256)
  list(APPEND pngs ${icon_dir}/${size}.png)
  list(APPEND render_commands COMMAND ${RSVG_CONVERT} --width=${size} --height=${size}
                                      --output=${icon_dir}/${size}.png ${icon_svg})
endforeach()
add_custom_command(OUTPUT ${icon_dir}/tarvisk.ico
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
  ${render_commands}
  COMMAND ${ICOTOOL} --create --output=${icon_dir}/tarvisk.ico ${pngs}
  DEPENDS ${icon_svg} VERBATIM)
# IDI_ICON1: the name Qt gives its windows' class icon when the program sets none.
file(WRITE ${icon_dir}/tarvisk.rc "IDI_ICON1 ICON \"tarvisk.ico\"\n")
set_source_files_properties(${icon_dir}/tarvisk.rc PROPERTIES OBJECT_DEPENDS ${icon_dir}/tarvisk.ico)
target_sources(tarvisk PRIVATE ${icon_dir}/tarvisk.rc)
