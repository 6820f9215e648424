# Installing the game as a Linux game: the program in games/, its content in share/ringer/content, a
# desktop entry, AppStream metainfo, icons from 16 to 512 pixels (drawn by the game's own art), the
# manual page (written from the command line's own table of flags) and, for the Debian package, its
# changelog and copyright. `cpack -G DEB` packs it, with the debug symbols in a package of their own.
set(RINGER_HOMEPAGE "https://zolvar.github.io/ringer" CACHE STRING
    "The game's web page, where the screenshots the build draws are published (under screenshots/)")
set(RINGER_MAINTAINER "Zolvar Ringer team <ringer@zolvar.games>" CACHE STRING "Who answers for the Debian package")
set(RINGER_DEBIAN_RELEASE 1)  # the package's own revision of this version
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RINGER_MAINTAINER}")

install(DIRECTORY "${PROJECT_SOURCE_DIR}/content/" DESTINATION "${RINGER_CONTENT_INSTALL_DIR}"
        PATTERN "*.md" EXCLUDE)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/ringer.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

# What the install takes from the build besides the program: scripts/play builds it with the game, so
# that an install right after it finds everything.
set(install_files)

# The program installs stripped; its symbols go only into the package of debug symbols.
set(split "${CMAKE_BINARY_DIR}/split")
add_custom_command(OUTPUT "${split}/ringer"
                   COMMAND "${CMAKE_COMMAND}" -DPROGRAM=$<TARGET_FILE:ringer> -DOUT_DIR=${split}
                           -P "${PROJECT_SOURCE_DIR}/cmake/SplitDebug.cmake"
                   DEPENDS ringer "${PROJECT_SOURCE_DIR}/cmake/SplitDebug.cmake" COMMENT "Splitting off ringer's debug symbols")
install(PROGRAMS "${split}/ringer" DESTINATION "${RINGER_INSTALL_GAMESDIR}")
install(DIRECTORY "${split}/symbols/" DESTINATION lib/debug COMPONENT dbgsym EXCLUDE_FROM_ALL
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND install_files "${split}/ringer")

foreach(size 16 24 32 48 64 128 256 512)
  set(icon "${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/ringer.png")
  add_custom_command(OUTPUT "${icon}" COMMAND ringer_icon "${icon}" ${size} DEPENDS ringer_icon
                     COMMENT "Drawing the ${size}x${size} icon")
  install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  list(APPEND install_files "${icon}")
endforeach()

# Packed files are compressed without a name or time inside, so the same build packs the same bytes.
set(man "${CMAKE_BINARY_DIR}/man/man6/ringer.6")
add_custom_command(OUTPUT "${man}" "${man}.gz" COMMAND ringer_man "${man}" COMMAND gzip -9nkf "${man}"
                   DEPENDS ringer_man COMMENT "Writing the manual page")
install(FILES "${man}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
list(APPEND install_files "${man}.gz")

# The newest release of the changelog and the metainfo is this version, so neither can fall behind it.
foreach(file changelog.Debian.in io.github.zolvar.ringer.metainfo.xml.in)
  file(READ "${PROJECT_SOURCE_DIR}/packaging/${file}" text)
  string(REGEX MATCH "(ringer \\(|release version=\")([0-9.]+)" newest "${text}")
  if(NOT CMAKE_MATCH_2 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/${file}: its newest release is ${CMAKE_MATCH_2}, not this version "
                        "(${PROJECT_VERSION}): add an entry for it")
  endif()
endforeach()
set(doc "${CMAKE_BINARY_DIR}/doc")
configure_file("${PROJECT_SOURCE_DIR}/packaging/copyright.in" "${doc}/copyright" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/packaging/changelog.Debian.in" "${doc}/changelog.Debian" @ONLY)
add_custom_command(OUTPUT "${doc}/changelog.Debian.gz" COMMAND gzip -9nkf "${doc}/changelog.Debian"
                   DEPENDS "${doc}/changelog.Debian" COMMENT "Compressing the changelog")
install(FILES "${doc}/copyright" "${doc}/changelog.Debian.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/ringer")
install(FILES "${doc}/copyright" "${doc}/changelog.Debian.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/ringer-dbgsym"
        COMPONENT dbgsym EXCLUDE_FROM_ALL)
# What lintian says of packages that Debian's archive does not carry, and why it does not apply.
install(FILES "${PROJECT_SOURCE_DIR}/packaging/ringer.lintian-overrides" DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
        RENAME ringer)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/ringer-dbgsym.lintian-overrides"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME ringer-dbgsym COMPONENT dbgsym EXCLUDE_FROM_ALL)
list(APPEND install_files "${doc}/changelog.Debian.gz")

# Screenshots for software centres, drawn by the game itself without a display: each is a name, the
# frame it shows, a caption and ringer's flags. A fixed seed and clock draw the same pictures each time.
set(screenshots
  "main|90|The main screen, with the weekly VIP gift that greets a new player|"
  "match|300|A match on the first level|--play-level 1")
set(shots_dir "${CMAKE_BINARY_DIR}/screenshots")
set(RINGER_METAINFO_SCREENSHOTS "")
set(shot_files)
foreach(shot ${screenshots})
  string(REPLACE "|" ";" fields "${shot}")
  list(GET fields 0 name)
  list(GET fields 1 frame)
  list(GET fields 2 caption)
  list(GET fields 3 flags)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  add_custom_command(OUTPUT "${shots_dir}/${name}.png"
                     COMMAND "${CMAKE_COMMAND}" -E rm -rf "${shots_dir}/${name}.data"
                     COMMAND "${CMAKE_COMMAND}" -E env SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0
                             $<TARGET_FILE:ringer> --seed 1 --utc-now 1800000000 --data-dir "${shots_dir}/${name}.data"
                             ${flags} --screenshot "${shots_dir}/${name}.png" --at-frame ${frame}
                     COMMAND "${CMAKE_COMMAND}" -E rm -rf "${shots_dir}/${name}.data"
                     DEPENDS ringer COMMENT "Drawing the screenshot ${name}.png" VERBATIM)
  if(NOT shot_files)
    set(type " type=\"default\"")
  else()
    set(type "")
  endif()
  string(APPEND RINGER_METAINFO_SCREENSHOTS
         "    <screenshot${type}>\n      <caption>${caption}</caption>\n"
         "      <image>${RINGER_HOMEPAGE}/screenshots/${name}.png</image>\n    </screenshot>\n")
  list(APPEND shot_files "${shots_dir}/${name}.png")
endforeach()
# The release tree draws them with every build; a sanitizer tree, whose game runs several times
# slower, only when asked (--target ringer_screenshots).
if(RINGER_SANITIZE)
  add_custom_target(ringer_screenshots DEPENDS ${shot_files})
else()
  add_custom_target(ringer_screenshots ALL DEPENDS ${shot_files})
endif()
set(metainfo "${CMAKE_BINARY_DIR}/metainfo/io.github.zolvar.ringer.metainfo.xml")
configure_file("${PROJECT_SOURCE_DIR}/packaging/io.github.zolvar.ringer.metainfo.xml.in" "${metainfo}" @ONLY)
install(FILES "${metainfo}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

add_custom_target(ringer_install_files ALL DEPENDS ${install_files})

set(CPACK_PACKAGE_NAME ringer)
set(CPACK_PACKAGE_VENDOR Zolvar)
set(CPACK_PACKAGE_CONTACT "${RINGER_MAINTAINER}")
# Each package's description is its summary line, then the rest (no summary for both: it would lead each).
string(JOIN "\n" CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION "bean-bag toss game against a computer opponent"
  "A single-player 3D bean-bag toss game. You and a computer opponent take"
  "turns throwing bags at a slanted board with a hole: through the hole"
  "scores 3, resting near it 2, elsewhere on the board 1, off the board 0."
  "Swipe up, with the mouse, to throw."
  ""
  "Around the matches: a level progression, a player rank, tournaments over"
  "territory maps, money bonus levels, coins, cosmetic items from a shop,"
  "missions, gifts and a daily reward calendar.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${RINGER_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${RINGER_DEBIAN_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Two packages: the game (what a plain install installs) and its debug symbols.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified dbgsym)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME ringer)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_NAME ringer-dbgsym)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_SECTION debug)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_DEPENDS "ringer (= ${PROJECT_VERSION}-${RINGER_DEBIAN_RELEASE})")
string(JOIN "\n" CPACK_DEBIAN_DBGSYM_DESCRIPTION "debug symbols for ringer"
  "The function names and line tables of the ringer program, which the game's"
  "package installs stripped of them. Debuggers and crash reports find them by"
  "the program's build id.")
# Loaded at run time rather than linked: the GL drivers and the fonts the text is drawn with (found
# through fontconfig, the game's own Comfortaa first).
# DejaVu Sans draws Greek, Cyrillic and Arabic, VL Gothic Japanese, whatever the game's own font lacks.
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_DEPENDS "libgl1-mesa-dri, fonts-comfortaa | fonts-dejavu-core, fonts-dejavu-core, fonts-vlgothic")
set(CPACK_GENERATOR DEB)
include(CPack)

if(RINGER_BUILD_TESTS)
  add_test(NAME Install.TheInstalledGameRunsFromAnotherFolder
           COMMAND "${CMAKE_COMMAND}" -DBUILD_DIR=${CMAKE_BINARY_DIR} -DWORK_DIR=${CMAKE_BINARY_DIR}/install-check
                   -DGAMES_DIR=${RINGER_INSTALL_GAMESDIR} -DSCREENSHOTS_DRAWN=$<NOT:$<BOOL:${RINGER_SANITIZE}>>
                   -P "${PROJECT_SOURCE_DIR}/cmake/InstallCheck.cmake")
  if(NOT RINGER_SANITIZE)  # packages are made of release builds
    add_test(NAME Install.TheDebianPackagesAreLintianClean
             COMMAND "${CMAKE_COMMAND}" -DBUILD_DIR=${CMAKE_BINARY_DIR} -DWORK_DIR=${CMAKE_BINARY_DIR}/package-check
                     -P "${PROJECT_SOURCE_DIR}/cmake/PackageCheck.cmake")
  endif()
endif()
