# One bot run of the launcher (see CMakeLists.txt here), then a second launch on its data
# directory that must show the saved game: the board the bot left at its last game-over.
# In: LAUNCHER, WORK, GAMES, ARGS ('|'-separated), TWICE (the run again: the same report but
# for its CPU lines).
string(REPLACE "|" ";" args "${ARGS}")

function(bot_run round out_var)
  file(REMOVE_RECURSE ${WORK}/data)
  file(MAKE_DIRECTORY ${WORK}/data)
  execute_process(
    COMMAND ${LAUNCHER} --offscreen --bot greedy --games ${GAMES} --data-dir ${WORK}/data
            --dump ${WORK}/end.json ${args}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("bot run ${round}: exit ${code}\n${out}${err}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the bot run failed (exit ${code})")
  endif()
  foreach(want "games played     ${GAMES}\n" "findings         0\n")
    string(FIND "${out}" "${want}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the report lacks '${want}'")
    endif()
  endforeach()
  # The CPU times are the only figures that may differ between two runs.
  string(REGEX REPLACE "\ncpu[^\n]*" "" repeatable "${out}")
  set(${out_var} "${repeatable}" PARENT_SCOPE)
endfunction()

bot_run(1 first)
if(TWICE)
  file(RENAME ${WORK}/end.json ${WORK}/end.first.json)
  bot_run(2 second)
  if(NOT first STREQUAL second)
    file(WRITE ${WORK}/report1.txt "${first}")
    file(WRITE ${WORK}/report2.txt "${second}")
    message(FATAL_ERROR "two runs of the same seed reported differently (${WORK}/report1.txt, report2.txt)")
  endif()
endif()

# The second launch: play, and the game scene holds the board of the dump taken at the end.
file(READ ${WORK}/end.json dump)
string(JSON scene GET "${dump}" scene)
string(JSON state GET "${dump}" state)
if(NOT scene STREQUAL "GAME2VEXMORGame" OR NOT state EQUAL 3)
  message(FATAL_ERROR "the bot did not end at the game-over dialog (${scene}, state ${state})")
endif()
set(check "until scene == GAME2VEXMORHome within 60s\nwait 1s\ntap playButton\n")
string(APPEND check "until scene == GAME2VEXMORGame within 30s\nwait 10f\n")
foreach(r RANGE 5)
  foreach(c RANGE 5)
    string(JSON v GET "${dump}" board ${r} ${c})
    string(JSON coin GET "${dump}" coins ${r} ${c})
    # string(JSON) gives a flag as ON / OFF.
    if(coin)
      set(coin true)
    else()
      set(coin false)
    endif()
    string(APPEND check "expect board.${r}.${c} == ${v}\nexpect coins.${r}.${c} == ${coin}\n")
  endforeach()
endforeach()
string(JSON score GET "${dump}" globals kiv_scoreNew)
string(JSON coins GET "${dump}" globals kiv_coin)
string(APPEND check "expect globals.kiv_scoreNew == ${score}\nexpect globals.kiv_coin == ${coins}\n")
# A lost board: the saved game opens on the continue offer again.
string(APPEND check "until state == 26 within 30s\n")
file(WRITE ${WORK}/relaunch.txt "${check}")
execute_process(
  COMMAND ${LAUNCHER} --offscreen --data-dir ${WORK}/data --ads fill-rate=0
          --consent geography=not_eea --script ${WORK}/relaunch.txt
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("relaunch: exit ${code}\n${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the second launch did not show the saved game")
endif()
