# A game of the simulator replayed by the real launcher: quarnel-sim writes the game of a
# seed as a script (its chains as drags, its boosters as taps, the final board as expects)
# and the launcher plays it from the same seed, without ads: a first launch whose first play
# opens the tutorial (skipped), or with the tutorial off.
# In: SIM, LAUNCHER, WORK, SEED, BOT, BOOSTERS, DEAL (tutorial or launch).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
if(DEAL STREQUAL "launch")
  file(WRITE ${WORK}/data/settings.json "{\"g_isFirstLaunch\": false, \"kiv_showTuto\": false}\n")
endif()
execute_process(
  COMMAND ${SIM} --seed ${SEED} --games 1 --deal ${DEAL} --bot ${BOT} --boosters ${BOOSTERS}
          --script ${WORK}/game.txt --csv - --png -
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("quarnel-sim: exit ${code}\n${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "quarnel-sim failed")
endif()
execute_process(
  COMMAND ${LAUNCHER} --offscreen --seed ${SEED} --data-dir ${WORK}/data --ads fill-rate=0
          --script ${WORK}/game.txt
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("launcher: exit ${code}\n${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the real game did not end on the simulator's board")
endif()
