# Recorded runs played back with the real executable: each way of playing by itself is
# recorded, replayed into an empty folder, and ends with the same lines, the same save bytes
# and the same last frame; a run that started from a save replays from that save; files of
# another version and damaged ones are refused with one line and their own exit codes.
#   cmake -DSPINTOPS=<spintops executable> -P replay_run.cmake
if(NOT SPINTOPS)
  message(FATAL_ERROR "run with -DSPINTOPS=<path to the spintops executable>")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../support/check.cmake)

string(RANDOM LENGTH 10 suffix)
set(root "${CMAKE_CURRENT_BINARY_DIR}/replay-${suffix}")
file(MAKE_DIRECTORY "${root}")

# Records `name` in folder <name>-a (twice when `twice`: the second run starts from the first
# one's save), replays the last recording into the empty folder <name>-b, compares.
function(record_and_replay name slot)
  set(data "${root}/${name}-a")
  set(replay "${root}/${name}.replay")
  execute_process(COMMAND "${SPINTOPS}" --headless --data-dir "${data}" --record "${replay}" ${ARGN}
    RESULT_VARIABLE code OUTPUT_VARIABLE recorded ERROR_VARIABLE err TIMEOUT 300)
  check("${name}: the recorded run exits 0 (${code})" code EQUAL 0)
  string(LENGTH "${recorded}" printed)
  check("${name}: the recorded run prints its results" printed GREATER 0)
  file(READ "${replay}" text)
  file(READ "${data}/replays/${slot}.replay" kept)
  check("${name}: the data folder's replay slot keeps the same run" text STREQUAL kept)
  string(REGEX MATCH "{\"end\":([0-9]+)}\n$" end "${text}")
  set(frames "${CMAKE_MATCH_1}")
  check("${name}: the replay ends with its last frame (${frames})" frames GREATER 0)

  execute_process(COMMAND "${SPINTOPS}" --headless --data-dir "${root}/${name}-b" --replay "${replay}"
    RESULT_VARIABLE code OUTPUT_VARIABLE replayed ERROR_VARIABLE err TIMEOUT 300)
  check("${name}: the replay exits 0 (${code})" code EQUAL 0)
  check("${name}: the replay prints the same lines" replayed STREQUAL recorded)
  file(SHA256 "${data}/SavedGame.json" saved_a)
  file(SHA256 "${root}/${name}-b/SavedGame.json" saved_b)
  check("${name}: the replay leaves the same save, byte for byte" saved_a STREQUAL saved_b)
  string(FIND "${err}" "Replay finished at frame ${frames}\n" at)
  check("${name}: the replay ends on the recorded run's last frame" NOT at EQUAL -1)
  check("${name}: a replay does not overwrite the slot it came from" NOT EXISTS "${root}/${name}-b/replays")
endfunction()

record_and_replay(arena autoplay --autoplay --autoplay-double --matches 3 --seed 5)
record_and_replay(levels autoplay-levels --autoplay-levels --matches 3 --seed 5)
record_and_replay(survival autoplay-survival --autoplay-survival --matches 2 --seed 5)
# Unseeded, and from the save the first arena run left.
record_and_replay(arena autoplay --autoplay --matches 2)
file(READ "${root}/arena.replay" arena)
string(FIND "${arena}" "\"save\":null" nosave)
check("the second arena run recorded the save it started from" nosave EQUAL -1)

# A windowed run, whose frames are as long as they took: the replay plays each frame as long,
# headless and windowed, to the same lines and save.
# The recording gets an X server of its own when it can: another test's window on a shared one
# takes the focus, which pauses the match and leaves the autoplayer waiting.
find_program(XVFB_RUN xvfb-run)
set(own_display)
if(XVFB_RUN)
  set(own_display "${XVFB_RUN}" -a -s "-screen 0 1280x1024x24")
endif()
if(DEFINED ENV{DISPLAY} AND NOT "$ENV{DISPLAY}" STREQUAL "")
  execute_process(COMMAND ${own_display} "${SPINTOPS}" --data-dir "${root}/windowed-a" --record "${root}/windowed.replay"
                          --autoplay --matches 1 --no-frame-cap --log-level error
    RESULT_VARIABLE code OUTPUT_VARIABLE recorded ERROR_VARIABLE err TIMEOUT 300)
  check("a windowed run records (${code}) ${err}" code EQUAL 0)
  file(READ "${root}/windowed.replay" windowed)
  string(FIND "${windowed}" "\"dt\":" lengths)
  check("with the lengths of its frames" NOT lengths EQUAL -1)
  foreach(how headless windowed)
    # Uncapped like the recording: a capped replay of an uncapped run takes as many frames at 60 a second.
    set(flags --no-frame-cap)
    if(how STREQUAL "headless")
      set(flags --headless)
    endif()
    execute_process(COMMAND "${SPINTOPS}" ${flags} --data-dir "${root}/windowed-${how}" --replay "${root}/windowed.replay"
                            --log-level error
      RESULT_VARIABLE code OUTPUT_VARIABLE replayed TIMEOUT 300)
    check("the windowed run replays ${how} (${code})" code EQUAL 0)
    check("to the same lines (${how})" replayed STREQUAL recorded)
    file(SHA256 "${root}/windowed-a/SavedGame.json" saved_a)
    file(SHA256 "${root}/windowed-${how}/SavedGame.json" saved_b)
    check("and the same save (${how})" saved_a STREQUAL saved_b)
  endforeach()
endif()

# Another version's file: one line, exit code 5, nothing laid into the folder.
string(REPLACE "\"game\":\"1.0.0\"" "\"game\":\"0.9.0\"" older "${arena}")
file(WRITE "${root}/older.replay" "${older}")
execute_process(COMMAND "${SPINTOPS}" --headless --data-dir "${root}/older" --replay "${root}/older.replay"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
check("another version's replay exits with 5 (${code})" code EQUAL 5)
string(COMPARE EQUAL "${err}"
       "spintops: replay recorded by spintops 0.9.0 (replay format 1); this is spintops 1.0.0 (replay format 1)\n" one_line)
check("and says so in one line" one_line)
check("and lays nothing in the folder" NOT EXISTS "${root}/older/SavedGame.json")

# A damaged file: the line and the byte, exit code 6.
string(REPLACE "{\"f\":" "{\"f\":x" damaged "${arena}")
file(WRITE "${root}/damaged.replay" "${damaged}")
execute_process(COMMAND "${SPINTOPS}" --headless --data-dir "${root}/damaged" --replay "${root}/damaged.replay"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
check("a damaged replay exits with 6 (${code})" code EQUAL 6)
check("and names the line and the byte: ${err}" err MATCHES "^spintops: damaged replay at line 2, byte [0-9]+: not JSON: [^\n]*\n$")
execute_process(COMMAND "${SPINTOPS}" --headless --data-dir "${root}/missing" --replay "${root}/none.replay"
  RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 60)
check("a missing replay exits with 6 (${code}): ${err}" code EQUAL 6)
execute_process(COMMAND "${SPINTOPS}" --headless --replay "${root}/arena.replay"
  RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 60)
check("a replay without --data-dir is refused before it touches any save (${code})" code EQUAL 2)
file(REMOVE_RECURSE "${root}")
