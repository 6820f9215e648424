# Splits the program's debug symbols off for the package: the program stripped, linked to its symbols,
# and the symbols where debuggers look them up by the program's build id (.build-id/xx/rest.debug).
#   cmake -DPROGRAM=... -DOUT_DIR=... -P SplitDebug.cmake
execute_process(COMMAND readelf -n "${PROGRAM}" OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
  message(FATAL_ERROR "${PROGRAM} has no build id to file its debug symbols under")
endif()
set(symbols "${OUT_DIR}/symbols/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug")
get_filename_component(name "${PROGRAM}" NAME)
file(REMOVE_RECURSE "${OUT_DIR}")
get_filename_component(symbols_dir "${symbols}" DIRECTORY)
file(MAKE_DIRECTORY "${symbols_dir}")
execute_process(COMMAND objcopy --only-keep-debug --compress-debug-sections "${PROGRAM}" "${symbols}"
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND objcopy --strip-all --remove-section=.comment "--add-gnu-debuglink=${symbols}"
                        "${PROGRAM}" "${OUT_DIR}/${name}"
                COMMAND_ERROR_IS_FATAL ANY)
