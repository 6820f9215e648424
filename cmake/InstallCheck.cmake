# ctest's check of the install: installs the build tree into a fresh prefix, then plays a few headless
# frames with the installed program started from another folder, so that it must find its content
# relative to itself.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -P InstallCheck.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" OUTPUT_QUIET
                RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file bin/ringer share/ringer/content/game_config.json share/applications/ringer.desktop
             share/icons/hicolor/256x256/apps/ringer.png)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
file(MAKE_DIRECTORY "${WORK_DIR}/elsewhere")
execute_process(COMMAND "${prefix}/bin/ringer" --headless --frames 60 --data-dir "${WORK_DIR}/data"
                WORKING_DIRECTORY "${WORK_DIR}/elsewhere" RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "the installed ringer failed: ${status}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
