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
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/quenbo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/assets/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quenbo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenbo)
set(CPACK_PACKAGE_VERSION 1.1)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "four audio mini-games for blind and low-vision players")
set(CPACK_PACKAGE_DESCRIPTION
    "Quenbo is a collection of four small games played by ear and keyboard alone: a shooting\n\
gallery, a number-sequence puzzle, a cup-swapping guess and a coordinate minesweeper. The\n\
games speak through stereo sound cues (wear headphones), message boxes and list lines that a\n\
screen reader such as Orca reads aloud. All texts are Chinese.")
set(QUENBO_PACKAGE_MAINTAINER "Quenbo developers <quenbo@localhost>"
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
