# The leak check in a sanitizer run that opens GL: a clean run of the probe reports nothing (the
# driver's allocations are not ours), and a run that leaks on purpose reports exactly its own leak.
#   cmake -DPROBE=gl_leak_probe -P LeakCheck.cmake
execute_process(COMMAND "${PROBE}" OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
if(status EQUAL 77)
  message("${out}")
  return()  # no GL offscreen here: the test is skipped
endif()
if(NOT status EQUAL 0 OR out MATCHES "LeakSanitizer")
  message(FATAL_ERROR "the run without a leak of ours failed (${status}):\n${out}")
endif()

execute_process(COMMAND "${PROBE}" leak OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
if(status EQUAL 0)
  message(FATAL_ERROR "the leak on purpose was not reported:\n${out}")
endif()
if(NOT out MATCHES "LeakOnPurpose" OR NOT out MATCHES "SUMMARY: AddressSanitizer: 96 byte\\(s\\) leaked in 1 allocation\\(s\\)")
  message(FATAL_ERROR "the report should name only the leak on purpose (96 bytes in LeakOnPurpose):\n${out}")
endif()
