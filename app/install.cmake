# Installation: the program, its desktop entry, AppStream metadata and icon in the standard
# places, and a Debian package built from them by `cpack -G DEB`.
include(GNUInstallDirs)

install(TARGETS orvandel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/desktop/org.orvandel.Orvandel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/desktop/org.orvandel.Orvandel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/desktop/org.orvandel.Orvandel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME orvandel)
set(CPACK_PACKAGE_VENDOR "Orvandel")
set(CPACK_PACKAGE_CONTACT "Orvandel <orvandel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hydraulics of open channels: uniform flow, natural sections, profiles, scour")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Figures in metafiles are converted by wmf2svg; without it the program draws its own.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libwmf-bin")
include(CPack)
