# The Debian package of the Linux game: `cpack -G DEB` in the build folder (scripts/package)
# makes quenbo_<version>_<arch>.deb. The program goes to /usr/games; its sounds, music and
# readme to /usr/share/games/quenbo, where the installed program looks for them.
include(GNUInstallDirs)

set(QUENBO_DATA_DESTINATION share/games/quenbo)
install(TARGETS quenbo RUNTIME DESTINATION games)
install(DIRECTORY ${QUENBO_DIST_DIR}/sounds ${QUENBO_DIST_DIR}/music
        DESTINATION ${QUENBO_DATA_DESTINATION})
install(FILES ${QUENBO_DIST_DIR}/readme.txt DESTINATION ${QUENBO_DATA_DESTINATION})
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/quenbo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/io.github.quenbo.quenbo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/quenbo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/assets/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quenbo)

# The icon at the sizes menus and software centres ask for, drawn from the SVG.
find_program(QUENBO_RSVG_CONVERT rsvg-convert REQUIRED)
set(QUENBO_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/desktop/quenbo.svg)
set(QUENBO_PACKAGE_FILES)
foreach(size 48 64 128 256)
  set(icon ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/quenbo.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${QUENBO_RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${QUENBO_ICON_SVG}
    DEPENDS ${QUENBO_ICON_SVG})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  list(APPEND QUENBO_PACKAGE_FILES ${icon})
endforeach()

# The changelog and the manual page, compressed as Debian keeps them (no name or time inside).
foreach(file debian/changelog man/quenbo.6)
  get_filename_component(name ${file} NAME)
  set(packed ${CMAKE_CURRENT_BINARY_DIR}/package-docs/${name}.gz)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/package-docs
    COMMAND sh -c "gzip -9nc \"$1\" >\"$2\"" gzip ${CMAKE_SOURCE_DIR}/assets/${file} ${packed}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/${file} VERBATIM)
  list(APPEND QUENBO_PACKAGE_FILES ${packed})
endforeach()
add_custom_target(quenbo_package_files ALL DEPENDS ${QUENBO_PACKAGE_FILES})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/package-docs/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quenbo)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/package-docs/quenbo.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenbo)
set(CPACK_PACKAGE_VERSION 1.1)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "four audio mini-games for blind and low-vision players")
set(CPACK_PACKAGE_DESCRIPTION
    "Quenbo is a collection of four small games played by ear and keyboard\n\
alone: a shooting gallery, a number-sequence puzzle, a cup-swapping guess\n\
and a coordinate minesweeper. The games speak through stereo sound cues\n\
(wear headphones), message boxes and list lines that a screen reader such\n\
as Orca reads aloud. All texts are Chinese.")
set(QUENBO_PACKAGE_MAINTAINER "Quenbo developers <maintainers@users.noreply.c-seed-5938f8b3.example>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUENBO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links decide Depends; what it runs or shows besides is recommended:
# a font with Chinese characters, the opener of the readme, and a screen reader.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL2_mixer (which brings SDL2) and ALSA are opened by the program itself at run time, out of
# dpkg-shlibdeps' sight: Depends names the packages that hold them here.
set(QUENBO_LOADED_LIBRARIES libSDL2_mixer-2.0.so.0 libasound.so.2)
set(QUENBO_LOADED_PACKAGES)
foreach(library ${QUENBO_LOADED_LIBRARIES})
  execute_process(COMMAND dpkg-query -S "*/${library}" OUTPUT_VARIABLE owners
                  RESULT_VARIABLE found ERROR_QUIET)
  if(NOT found EQUAL 0)
    message(FATAL_ERROR "no installed package holds ${library}")
  endif()
  string(REGEX MATCH "^[^:,]+" package "${owners}")
  list(APPEND QUENBO_LOADED_PACKAGES ${package})
endforeach()
list(REMOVE_DUPLICATES QUENBO_LOADED_PACKAGES)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${QUENBO_LOADED_PACKAGES})
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-wqy-zenhei | fonts-wqy-microhei | fonts-noto-cjk | fonts-droid-fallback, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS orca)
include(CPack)
