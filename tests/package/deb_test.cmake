# Makes the .deb of this build with CPack in a folder of its own and checks it.
# -D CPACK_CONFIG=... -D CHECK_DEB=... -D WORK_DIR=... [-D WITHOUT_LAUNCHER=1]
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${CPACK_CONFIG} -B ${WORK_DIR}
                RESULT_VARIABLE made OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${log}")
endif()
file(GLOB debs ${WORK_DIR}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages, not one:\n${log}")
endif()
set(flags)
if(WITHOUT_LAUNCHER)
  set(flags --without-launcher)
endif()
execute_process(COMMAND ${CHECK_DEB} ${flags} ${debs} RESULT_VARIABLE checked
                OUTPUT_VARIABLE report ERROR_VARIABLE report)
file(REMOVE_RECURSE ${WORK_DIR})
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "the package failed its checks:\n${report}")
endif()
message(STATUS "${report}")
