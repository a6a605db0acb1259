# Records a windowed session (under a virtual X display) that a script drives, replays the
# recording offscreen with the same seed, size and fresh data, and compares the two dumps.
# Everything must match but the clock reading: the window's frames add up their times as
# floats, the offscreen clock as doubles.
# In: LAUNCHER, WORK, SCRIPT.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(COPY ${SCRIPT} DESTINATION ${WORK})
get_filename_component(name ${SCRIPT} NAME)
set(common --size 450x800 --seed 7 --data-dir ${WORK}/data)

# The X and D-Bus client libraries keep allocations past exit: leak checks stay with the
# offscreen replay. Mesa's drawing threads are left out of the race checks.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          TSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/window.tsan.supp
          xvfb-run -a -s "-screen 0 1024x1024x24" ${LAUNCHER} ${common}
          --script ${WORK}/${name} --record ${WORK}/recorded.txt
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("windowed: exit ${code}\n${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the windowed session failed")
endif()
file(APPEND ${WORK}/recorded.txt "dump replayed.json\n")

# The replay runs with the options the recording names in its header.
file(STRINGS ${WORK}/recorded.txt replay_line REGEX "^#   quarnel --offscreen ")
string(REGEX REPLACE "^#   quarnel --offscreen (.*) --data-dir DIR --script THIS_FILE$" "\\1"
       replay_options "${replay_line}")
separate_arguments(replay_options UNIX_COMMAND "${replay_options}")
message("replay options: ${replay_options}")
file(REMOVE_RECURSE ${WORK}/data)
file(MAKE_DIRECTORY ${WORK}/data)
execute_process(
  COMMAND ${LAUNCHER} --offscreen ${replay_options} --data-dir ${WORK}/data
          --script ${WORK}/recorded.txt
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("replay: exit ${code}\n${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the replay failed")
endif()

file(READ ${WORK}/windowed.json windowed)
file(READ ${WORK}/replayed.json replayed)
string(JSON windowed REMOVE "${windowed}" time)
string(JSON replayed REMOVE "${replayed}" time)
string(JSON frames GET "${windowed}" frame)
if(frames LESS 100)
  message(FATAL_ERROR "the windowed session ran only ${frames} frames")
endif()
if(NOT windowed STREQUAL replayed)
  file(WRITE ${WORK}/windowed.cmp.json "${windowed}")
  file(WRITE ${WORK}/replayed.cmp.json "${replayed}")
  message(FATAL_ERROR "the replay's dump differs: diff ${WORK}/windowed.cmp.json ${WORK}/replayed.cmp.json")
endif()
message("the replay matches the windowed session over ${frames} frames")
