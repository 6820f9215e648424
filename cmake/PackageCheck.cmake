# ctest's check of the Debian packages: packs the build tree with cpack into a folder of its own and runs
# lintian on both packages, failing on any tag it reports, down to its pedantic ones.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -P PackageCheck.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND cpack -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB packages "${WORK_DIR}/*.deb")
list(LENGTH packages count)
if(status OR NOT count EQUAL 2)
  message(FATAL_ERROR "cpack made ${count} packages, not the game and its debug symbols (${status}):\n${out}")
endif()
execute_process(COMMAND lintian --pedantic --display-info --fail-on error,warning,info,pedantic ${packages}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status OR out)
  message(FATAL_ERROR "lintian (${status}):\n${out}${err}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
