# What `cmake --install` puts beside the programs, and the Debian package that `cpack -G DEB`
# makes of the installed files. The programs, the library and the guide are installed by the
# CMakeLists.txt of their folders.

install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/README.md"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/cardinex")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cardinex)
set(CPACK_PACKAGE_VENDOR "Cardinex developers")
set(CPACK_PACKAGE_CONTACT "Cardinex developers <${CARDINEX_MAKER_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Converts Russian law texts (RTF, DOC, DOCX, HTML) into FictionBook 2 and Annotara files")
set(CPACK_PACKAGE_DESCRIPTION
    "The cardinex command-line tool, the conversion dialog cardinex-gui, the library\n"
    "libZorvane.so through which host applications show that dialog, its header and the\n"
    "example host zorvane-host.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Programs without their debugging information, as Debian ships them.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CARDINEX_MAKER_WEB_ADDRESS}")
# The shared libraries the programs link to are found by dpkg-shlibdeps (package dpkg-dev); the
# dialog needs a Qt platform plugin besides, and speaks the system's language with Qt's
# catalogues.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CARDINEX_BUILD_GUI)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
endif()
include(CPack)
