# Where the Java-first game keeps its progress: the folder the Java half hands in, never a
# guess from $HOME (an Android process has none). Each run plays one headless match through
# the launcher, in a working folder of its own, with a decoy $HOME that must stay empty (the
# cache folder is the test's own: it follows XDG_CACHE_HOME).
#   cmake -DJAVA=<java> -DLIBRARY_DIR=<dir of libspintops.so> -DGAME_JAR=<jar> -DHOST_JAR=<jar>
#         -DDATA=<folder> -P data_folder_processes.cmake
include(${CMAKE_CURRENT_LIST_DIR}/java_env.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../support/check.cmake)
file(REMOVE_RECURSE "${DATA}")

# Runs the launcher for case `name`: ENV then JAVA_OPTIONS then GAME_ARGS; sets out, err, code.
function(launch name)
  cmake_parse_arguments(PARSE_ARGV 1 run "" "" "ENV;JAVA_OPTIONS;GAME_ARGS")
  set(root "${DATA}/${name}")
  file(MAKE_DIRECTORY "${root}/cwd" "${root}/decoy-home")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=${root}/decoy-home XDG_CACHE_HOME=${DATA}/cache
            ${java_env} ${run_ENV}
            "${JAVA}" ${run_JAVA_OPTIONS} -Djava.library.path=${LIBRARY_DIR} -cp "${GAME_JAR}:${HOST_JAR}"
            spintops.host.Launcher --headless --autoplay --matches 1 --seed 3 ${run_GAME_ARGS}
    WORKING_DIRECTORY "${root}/cwd"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(code "${code}" PARENT_SCOPE)
  file(GLOB_RECURSE guessed LIST_DIRECTORIES true RELATIVE "${root}" "${root}/cwd/*" "${root}/decoy-home/*")
  list(LENGTH guessed made)
  check("${name}: exit 0 after a match (exit ${code})\n${err}" code EQUAL 0)
  string(FIND "${out}" "match 1: " played)
  check("${name}: the match was played" NOT played EQUAL -1)
  check("${name}: nothing made in the working folder or under $HOME (${guessed})" made EQUAL 0)
endfunction()

# Expects the progress in `folder` and none of the no-folder lines.
function(expect_saved_in name folder)
  check("${name}: the progress is saved in ${folder}" EXISTS "${folder}/SavedGame.json")
  string(FIND "${err}" "No data folder" missing)
  check("${name}: no complaint about a missing folder" missing EQUAL -1)
endfunction()

# The launcher's --data-dir.
launch(given GAME_ARGS --data-dir "${DATA}/given/files")
expect_saved_in(given "${DATA}/given/files")

# The XDG data folder, as the launcher reads it.
launch(xdg ENV "XDG_DATA_HOME=${DATA}/xdg/xdg-data")
expect_saved_in(xdg "${DATA}/xdg/xdg-data/spintops")

# No XDG variable: under the VM's own home (from the user database, not from $HOME).
launch(home JAVA_OPTIONS "-Duser.home=${DATA}/home/user")
expect_saved_in(home "${DATA}/home/user/.local/share/spintops")

# Nothing handed in (the VM knows no home either, and $HOME is unset as on a device): one
# line, the match played on in memory, and no lock or write complaints after it.
launch(none ENV --unset=HOME JAVA_OPTIONS "-Duser.home=?")
string(REGEX MATCHALL "No data folder was handed in: progress is kept in memory only, until the game closes"
       said "${err}")
list(LENGTH said times)
check("none: said once (${times} times)\n${err}" times EQUAL 1)
foreach(quiet "Data folder not locked" "Cannot write" "Cannot create" "Cannot read")
  string(FIND "${err}" "${quiet}" at)
  check("none: no \"${quiet}\" line" at EQUAL -1)
endforeach()
file(REMOVE_RECURSE "${DATA}")
