# What an installed Tintomat consists of, and the Debian package made of it.
include(GNUInstallDirs)

install(TARGETS tintomat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/org.example.Tintomat.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/org.example.Tintomat.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The map types, so that a file manager offers the program for a map.
install(FILES data/org.example.Tintomat.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
# The manual page, kept as scdoc source and made at build time.
find_program(SCDOC scdoc REQUIRED)
set(TINTOMAT_MANPAGE ${PROJECT_BINARY_DIR}/tintomat.1)
add_custom_command(OUTPUT ${TINTOMAT_MANPAGE} ${TINTOMAT_MANPAGE}.gz
    # The page's title turns English hyphenation back on: none for a French page.
    COMMAND ${SCDOC} < ${PROJECT_SOURCE_DIR}/data/tintomat.1.scd | sed /^[.]TH/a.nh > ${TINTOMAT_MANPAGE}
    COMMAND gzip -9nkf ${TINTOMAT_MANPAGE}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/tintomat.1.scd
    COMMENT "Manual page tintomat(1)")
add_custom_target(tintomat_manpage ALL DEPENDS ${TINTOMAT_MANPAGE} ${TINTOMAT_MANPAGE}.gz)
install(FILES ${TINTOMAT_MANPAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(BUILD_TESTING)
    # No word of the French page is cut by English rules: hyphenation is off behind its title.
    add_test(NAME manual_page_not_hyphenated
             COMMAND sh -c "sed -n '/^[.]TH/{n;p;q;}' '${TINTOMAT_MANPAGE}' | grep -qx '[.]nh'")
endif()

# The license and the history, where Debian keeps them for each package.
set(TINTOMAT_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${TINTOMAT_CHANGELOG}
    COMMAND gzip -9n < ${PROJECT_SOURCE_DIR}/data/debian/changelog > ${TINTOMAT_CHANGELOG}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/debian/changelog
    COMMENT "Changelog")
add_custom_target(tintomat_changelog ALL DEPENDS ${TINTOMAT_CHANGELOG})
install(FILES data/debian/copyright ${TINTOMAT_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tintomat)

foreach(size 32x32 256x256)
    install(FILES data/icons/${size}/tintomat.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tintomat)
set(CPACK_PACKAGE_VENDOR "Ondrel")
set(CPACK_PACKAGE_CONTACT "Ondrel <ondrel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colored text composer for Warcraft III maps and forums")
set(CPACK_PACKAGE_DESCRIPTION
"Tintomat composes colored text in the Warcraft III map editor's color codes
(|cAARRGGBB text|r) and in forum color tags ([color=RRGGBB]...[/color]).
It appends single-color and letter-by-letter gradient snippets and previews
the map editor's codes as a page beneath the text. Its window is in French.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no library dependency names them: the window's platform plugins, Qt's
# French translations and the typeface its captions are measured for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation")
set(CPACK_STRIP_FILES ON)
include(CPack)
