# `cmake --install` and the Debian package (cpack -G DEB): the program, its
# content (where it finds it from its own place: PREFIX/share/salvo/content),
# a desktop entry and the icon. The player's data goes to the XDG data folder.
include(GNUInstallDirs)

install(TARGETS salvo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/salvo/content)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/salvo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/content/icons/salvo.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME salvo)
set(CPACK_PACKAGE_VENDOR "Salvo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Touch-first single-player first-person shooter")
set(CPACK_PACKAGE_INSTALL_DIRECTORY salvo)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A build with debug information ships without it.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Salvo developers <salvo@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links, as dpkg-shlibdeps finds them; the text's
# font and the GL drivers it loads at run time are named by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri, libegl1, libegl-mesa0")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")
include(CPack)
