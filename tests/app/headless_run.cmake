# End to end with the real executable and a real data folder:
#   cmake -DSPINTOPS=<spintops executable> -P headless_run.cmake
if(NOT SPINTOPS)
  message(FATAL_ERROR "run with -DSPINTOPS=<path to the spintops executable>")
endif()

string(RANDOM LENGTH 10 suffix)
set(data "${CMAKE_CURRENT_BINARY_DIR}/headless-run-${suffix}")
set(save "${data}/SavedGame.json")
file(REMOVE_RECURSE "${data}")

include(${CMAKE_CURRENT_LIST_DIR}/../support/check.cmake)

# Runs the game; sets run_code and run_err in the caller.
function(run_game)
  execute_process(COMMAND "${SPINTOPS}" ${ARGN}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  set(run_code "${code}" PARENT_SCOPE)
  set(run_err "${err}" PARENT_SCOPE)
endfunction()

function(read_save)
  file(READ "${save}" text)
  string(JSON hash ERROR_VARIABLE hash_error GET "${text}" hashOfSaveData)
  string(JSON coins ERROR_VARIABLE coins_error GET "${text}" Coins)
  if(NOT hash_error STREQUAL "NOTFOUND" OR NOT coins_error STREQUAL "NOTFOUND")
    set(hash "")
    set(coins "")
  endif()
  set(save_text "${text}" PARENT_SCOPE)
  set(save_hash "${hash}" PARENT_SCOPE)
  set(save_coins "${coins}" PARENT_SCOPE)
endfunction()

macro(expect_fresh_save what)
  read_save()
  string(REGEX MATCH "^[0-9a-f]+$" hex "${save_hash}")
  string(LENGTH "${save_hash}" hash_length)
  check("${what}: SavedGame.json holds Coins 0 and a 64-character lower-case hash (hash '${save_hash}', coins '${save_coins}')"
    hex AND hash_length EQUAL 64 AND save_coins STREQUAL "0")
endmacro()

set(game --headless --frames 60 --data-dir "${data}")

# 1. First start: a new default save.
run_game(${game})
check("first run exits with 0 (got ${run_code})" run_code EQUAL 0)
check("first run leaves ${save}" EXISTS ${save})
expect_fresh_save("first run")
string(FIND "${run_err}" "New Game Creation Successful --> ${save}" at)
check("first run logs the new game" NOT at EQUAL -1)

# 2. Bad command lines: one line naming the problem, exit code 2.
foreach(bad "--no-such-flag" "--frames;ten" "--frames")
  run_game(${bad})
  list(GET bad 0 flag)
  string(REGEX MATCHALL "\n" newlines "${run_err}")
  list(LENGTH newlines lines)
  string(FIND "${run_err}" "${flag}" named)
  check("'${bad}' exits with 2 (got ${run_code})" run_code EQUAL 2)
  check("'${bad}' prints one line naming ${flag}: ${run_err}" lines EQUAL 1 AND NOT named EQUAL -1)
endforeach()

# 3. Coins raised by hand, hash kept: the progress is reset.
read_save()
string(REGEX REPLACE "\"Coins\": *0" "\"Coins\": 999" tampered "${save_text}")
check("the test could edit Coins" NOT tampered STREQUAL save_text)
file(WRITE "${save}" "${tampered}")
run_game(${game})
check("run after tampering exits with 0 (got ${run_code})" run_code EQUAL 0)
expect_fresh_save("after tampering")
string(FIND "${run_err}" "Save file modification detected, Resetting your progress !" warned)
check("the modification warning is logged" NOT warned EQUAL -1)
string(FIND "${run_err}" "Game Load Successful --> ${save}" loaded)
check("then the load line" loaded GREATER warned)

# 4. Only SFXVolume changed, and the whole file rewritten by another JSON writer: accepted.
read_save()
string(JSON edited SET "${save_text}" SFXVolume 0.25)
file(WRITE "${save}" "${edited}")
run_game(${game})
check("run after the volume edit exits with 0" run_code EQUAL 0)
string(FIND "${run_err}" "Save file modification detected" warned)
check("a volume change and a re-indented file are accepted" warned EQUAL -1)
# The splash screen saves on every start, so the file is written again in the game's own
# layout; what counts is that the edit survived.
file(READ "${save}" after)
string(JSON kept_volume GET "${after}" SFXVolume)
string(JSON kept_coins GET "${after}" Coins)
string(JSON edited_coins GET "${edited}" Coins)
check("the accepted edit is kept (SFXVolume ${kept_volume}, coins ${kept_coins})"
      kept_volume EQUAL 0.25 AND kept_coins EQUAL edited_coins)

# 5. Random bytes: reset without a crash.
string(RANDOM LENGTH 400 ALPHABET "{}[]:,\"0123456789abcdefXYZ \n\t" noise)
file(WRITE "${save}" "${noise}")
run_game(${game})
check("run over a file of random bytes exits with 0 (got ${run_code})" run_code EQUAL 0)
expect_fresh_save("after random bytes")
string(FIND "${run_err}" "Save file modification detected, Resetting your progress !" warned)
check("random bytes count as a modified file" NOT warned EQUAL -1)

# 6. Frame times: one interval a line per frame (1/60 s headless); a path that cannot be
# written fails the run with a line naming it.
run_game(${game} --frame-times "${data}/frames.txt")
check("run with --frame-times exits with 0 (got ${run_code})" run_code EQUAL 0)
file(STRINGS "${data}/frames.txt" intervals)
list(LENGTH intervals interval_count)
list(REMOVE_DUPLICATES intervals)
check("60 frame times, each 16.6667 ms (${interval_count} lines: ${intervals})"
      interval_count EQUAL 60 AND intervals STREQUAL "16.6667")
run_game(${game} --frame-times "${data}/no-such-folder/frames.txt")
string(FIND "${run_err}" "cannot write the frame times to ${data}/no-such-folder/frames.txt" named)
check("an unwritable --frame-times fails the run (code ${run_code})" run_code EQUAL 1 AND NOT named EQUAL -1)

file(REMOVE_RECURSE "${data}")
