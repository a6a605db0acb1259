# The bot on a splash that never ends: exit 1 with the stuck scene named after 60 s of game
# time. In: LAUNCHER, WORK.
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${LAUNCHER} --offscreen --bot greedy --games 1 --seed 1 --data-dir ${WORK}/data
          --host safe-area-delay=never
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("exit ${code}\n${out}${err}")
if(NOT code EQUAL 1)
  message(FATAL_ERROR "exit ${code}, expected 1")
endif()
if(NOT out MATCHES "stuck scene: Logo state 0 unchanged for 60 s of game time \\(game 1, frame 360[0-9]")
  message(FATAL_ERROR "the report does not name the stuck splash")
endif()
