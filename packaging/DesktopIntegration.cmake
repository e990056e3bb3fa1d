# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher, the AppStream metainfo, the icon in its sizes, the hero list file type, the man
# pages and the package documentation. The PNG icons and the man page of tarvisk-cli are made at
# build time from the SVG icon and from the tool's own help.
set(app_id org.tarvisk.Tarvisk)
set(out ${CMAKE_CURRENT_BINARY_DIR})
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)

# The icon: the SVG itself and PNG renderings of it for the sizes desktops ask for.
set(icon_svg ${CMAKE_CURRENT_SOURCE_DIR}/icons/${app_id}.svg)
set(generated)
foreach(size 16 24 32 48 64 128 256)
  set(png ${out}/icons/${size}x${size}/${app_id}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${icon_svg}
    DEPENDS ${icon_svg} VERBATIM)
  list(APPEND generated ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Man pages, compressed as Debian keeps them: tarvisk-cli's from its help, the window's by hand.
set(cli_page ${out}/man/tarvisk-cli.1)
add_custom_command(OUTPUT ${cli_page}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/man
  COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:tarvisk-cli> -DVERSION=${PROJECT_VERSION} -DOUTPUT=${cli_page}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/ManPage.cmake
  COMMAND ${GZIP} -n -9 -f ${cli_page}
  DEPENDS tarvisk-cli ${CMAKE_CURRENT_SOURCE_DIR}/ManPage.cmake VERBATIM)
set(window_page ${out}/man/tarvisk.1)
add_custom_command(OUTPUT ${window_page}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/man
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/man/tarvisk.1 ${window_page}
  COMMAND ${GZIP} -n -9 -f ${window_page}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/man/tarvisk.1 VERBATIM)
list(APPEND generated ${cli_page}.gz ${window_page}.gz)
install(FILES ${cli_page}.gz ${window_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The package's documentation: the copyright and the change log.
set(changelog ${out}/doc/changelog.Debian)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/doc
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/doc/changelog.Debian ${changelog}
  COMMAND ${GZIP} -n -9 -f ${changelog}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/doc/changelog.Debian VERBATIM)
list(APPEND generated ${changelog}.gz)
install(FILES ${changelog}.gz ${CMAKE_CURRENT_SOURCE_DIR}/doc/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarvisk)

add_custom_target(tarvisk_desktop_files ALL DEPENDS ${generated})

# The launcher (it opens hero lists), the metainfo and the hero list file type.
configure_file(desktop/${app_id}.metainfo.xml ${out}/${app_id}.metainfo.xml @ONLY)
install(FILES desktop/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${out}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES desktop/${app_id}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${app_id}.xml)
