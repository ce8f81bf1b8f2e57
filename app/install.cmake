# Installation: both programs, their manual pages, the desktop entry, AppStream metadata and
# icon in the standard places, and a Debian package built from them by `cpack -G DEB` (a release
# build, stripped; `make package` makes it and checks it with lintian). `make uninstall` removes
# what the last `cmake --install` of this build tree put in place.
include(GNUInstallDirs)

install(TARGETS orvandel orvandel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/desktop/org.orvandel.Orvandel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/desktop/org.orvandel.Orvandel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/desktop/org.orvandel.Orvandel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages and the package's changelog are installed compressed, without a time stamp in
# the gzip header, so that two builds of the same sources give the same files.
set(ORV_COMPRESSED)
function(orv_gzip source compressed)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND gzip -9nc ${source} > ${compressed}
                     DEPENDS ${source} VERBATIM)
  list(APPEND ORV_COMPRESSED ${compressed})
  set(ORV_COMPRESSED ${ORV_COMPRESSED} PARENT_SCOPE)
endfunction()
set(ORV_MAN ${PROJECT_SOURCE_DIR}/man)
orv_gzip(${ORV_MAN}/orvandel.1 ${CMAKE_CURRENT_BINARY_DIR}/orvandel.1.gz)
orv_gzip(${ORV_MAN}/orvandel-cli.1 ${CMAKE_CURRENT_BINARY_DIR}/orvandel-cli.1.gz)
orv_gzip(${CMAKE_CURRENT_SOURCE_DIR}/desktop/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_target(orv_compressed_docs ALL DEPENDS ${ORV_COMPRESSED})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/orvandel.1.gz ${CMAKE_CURRENT_BINARY_DIR}/orvandel-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/desktop/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvandel)

add_custom_target(uninstall
                  COMMAND ${CMAKE_COMMAND} -P ${CMAKE_CURRENT_SOURCE_DIR}/uninstall.cmake
                  WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)

set(CPACK_PACKAGE_NAME orvandel)
set(CPACK_PACKAGE_VENDOR "Orvandel")
set(CPACK_PACKAGE_CONTACT "Equipo de Orvandel <orvandel@orvandel.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Equipo de Orvandel <orvandel@orvandel.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hydraulics of open channels for civil engineers")
# The extended description; CPack puts the summary above it as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Orvandel is a suite of open-channel hydraulics calculators in Spanish and
metric units: normal depth, discharge, critical depth and Froude number of
prismatic channels with a flood-plain strip and of part-full circular
conduits; the same for natural cross-sections given as elevation and width
rows, in bank and overflowing; gradually varied flow profiles of river
reaches and canals by the direct step method; and general scour of a river
bed along a reach. Sections are kept one per row in workbooks of the user's
data folder.

The package holds the desktop program orvandel and orvandel-cli, which runs
any window from a script without a display.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Figures in metafiles are converted by wmf2svg; without it the program draws its own. Qt's own
# texts in Spanish come from the Qt translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libwmf-bin, qt6-translations-l10n")
include(CPack)
