# ctest's check of the install: installs the build tree into a fresh prefix, checks that every file a
# Linux game ships is there, the program stripped, and that the desktop entry and the metainfo
# validate, then plays a few headless frames with the installed program started from another folder,
# so that it must find its content relative to itself.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DGAMES_DIR=games -P InstallCheck.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" OUTPUT_QUIET
                RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(files ${GAMES_DIR}/ringer share/ringer/content/game_config.json share/applications/ringer.desktop
          share/metainfo/io.github.zolvar.ringer.metainfo.xml share/man/man6/ringer.6.gz
          share/doc/ringer/copyright share/doc/ringer/changelog.Debian.gz)
foreach(size 16 24 32 48 64 128 256 512)
  list(APPEND files share/icons/hicolor/${size}x${size}/apps/ringer.png)
endforeach()
foreach(file ${files})
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
execute_process(COMMAND readelf -S "${prefix}/${GAMES_DIR}/ringer" OUTPUT_VARIABLE sections COMMAND_ERROR_IS_FATAL ANY)
if(sections MATCHES "\\.symtab|\\.debug_" OR EXISTS "${prefix}/lib/debug")
  message(FATAL_ERROR "the installed ringer keeps its symbols, or they were installed beside it: they belong "
                      "in the package of debug symbols alone")
endif()
foreach(check "desktop-file-validate;${prefix}/share/applications/ringer.desktop"
              "appstreamcli;validate;--no-net;--pedantic;${prefix}/share/metainfo/io.github.zolvar.ringer.metainfo.xml")
  execute_process(COMMAND ${check} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(status)
    message(FATAL_ERROR "${check} failed (${status}):\n${out}")
  endif()
endforeach()
# The screenshots the metainfo names are the ones the build drew.
file(STRINGS "${prefix}/share/metainfo/io.github.zolvar.ringer.metainfo.xml" images REGEX "<image>")
if(NOT images)
  message(FATAL_ERROR "the metainfo names no screenshot")
endif()
foreach(image ${images})
  if(NOT SCREENSHOTS_DRAWN)
    break()
  endif()
  string(REGEX REPLACE ".*/screenshots/([^/<]+)</image>.*" "\\1" name "${image}")
  file(READ "${BUILD_DIR}/screenshots/${name}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "89504e47")
    message(FATAL_ERROR "the metainfo's screenshot ${name} is not a picture the build drew (${BUILD_DIR}/screenshots)")
  endif()
endforeach()
file(MAKE_DIRECTORY "${WORK_DIR}/elsewhere")
execute_process(COMMAND "${prefix}/${GAMES_DIR}/ringer" --headless --frames 60 --data-dir "${WORK_DIR}/data"
                WORKING_DIRECTORY "${WORK_DIR}/elsewhere" RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "the installed ringer failed: ${status}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
