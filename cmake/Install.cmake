# Installing the game: the program in bin/, its content in share/ringer/content, a desktop entry and
# the icon (drawn by the game's own art at build time). `cpack -G DEB` makes a Debian package of it.
install(TARGETS ringer RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/content/" DESTINATION "${RINGER_CONTENT_INSTALL_DIR}"
        PATTERN "*.md" EXCLUDE)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/ringer.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

set(icons)
foreach(size 48 128 256)
  set(icon "${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/ringer.png")
  add_custom_command(OUTPUT "${icon}" COMMAND ringer_icon "${icon}" ${size} DEPENDS ringer_icon
                     COMMENT "Drawing the ${size}x${size} icon")
  install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  list(APPEND icons "${icon}")
endforeach()
add_custom_target(ringer_icons ALL DEPENDS ${icons})

set(CPACK_PACKAGE_NAME ringer)
set(CPACK_PACKAGE_VENDOR Zolvar)
set(CPACK_PACKAGE_CONTACT "Ringer developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bean-bag toss against a computer opponent")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked: the GL drivers and one of the fonts the text is drawn with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, fonts-comfortaa | fonts-dejavu-core")
set(CPACK_GENERATOR DEB)
include(CPack)

if(RINGER_BUILD_TESTS)
  add_test(NAME Install.TheInstalledGameRunsFromAnotherFolder
           COMMAND "${CMAKE_COMMAND}" -DBUILD_DIR=${CMAKE_BINARY_DIR} -DWORK_DIR=${CMAKE_BINARY_DIR}/install-check
                   -P "${PROJECT_SOURCE_DIR}/cmake/InstallCheck.cmake")
endif()
