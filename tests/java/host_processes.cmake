# The game with Java hosts it has never seen, as whole processes: Java first (the launcher
# loads libspintops.so) and the desktop way (spintops starts the VM), each with a host jar
# that holds nothing but AndroidHelper.
#   cmake -DSPINTOPS=<spintops> -DJAVA=<java> -DLIBRARY_DIR=<dir of libspintops.so>
#         -DGAME_JAR=<jar> -DHOST_ONLY=<jar> -DTHROWING=<jar> -DNO_CONSTRUCTOR=<jar>
#         -DDATA=<folder> -P host_processes.cmake

# One headless autoplay match that asks the host to double the coins; sets out, err, code.
function(play name)
  file(REMOVE_RECURSE "${DATA}/${name}")
  file(MAKE_DIRECTORY "${DATA}/${name}")
  set(messages "${DATA}/${name}/messages.txt")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SPINTOPS_TEST_MESSAGES=${messages} ${ARGN}
      --headless --autoplay --autoplay-double --matches 1 --seed 2 --data-dir "${DATA}/${name}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  set(received "")
  if(EXISTS "${messages}")
    file(READ "${messages}" received)
  endif()
  set(code "${code}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(received "${received}" PARENT_SCOPE)
endfunction()

function(expect_contains what text needle)
  string(FIND "${text}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: missing \"${needle}\" in:\n${text}")
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/java_env.cmake)

# The host pays the doubled coins through the game's Java half, from a thread of its own.
foreach(way java_first desktop)
  if(way STREQUAL java_first)
    play(${way} ${java_env} "${JAVA}" -Djava.library.path=${LIBRARY_DIR} -cp "${GAME_JAR}:${HOST_ONLY}" spintops.host.Launcher)
  else()
    play(${way} "${SPINTOPS}" --host "jvm:${HOST_ONLY}")
  endif()
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${way}: exit ${code}\n${out}\n${err}")
  endif()
  expect_contains(${way} "${out}" "match 1: ")
  expect_contains(${way} "${out}" "match 1 doubled: paid")
  expect_contains(${way} "${received}" "ClickStartGameBtn\n")
  expect_contains(${way} "${received}" "RewardDoubleCoinWatch\n")
  expect_contains(${way} "${err}" "<color=yellow>分发广告奖励!</color> RewardDoubleCoinWatch")
  string(REGEX MATCH "ClickGame(Win|Fail)\n" result "${received}")
  if(NOT result)
    message(FATAL_ERROR "${way}: the host never heard the result:\n${received}")
  endif()
  foreach(bad "JavaObject异常" "Java host:" "[error]")
    string(FIND "${err}" "${bad}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${way}: unexpected \"${bad}\":\n${err}")
    endif()
  endforeach()
endforeach()

# A host that fails: the game plays its match all the same; sets err.
function(play_with_failing_host what jar)
  play(${what} "${SPINTOPS}" --host "jvm:${jar}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${what}: exit ${code}\n${err}")
  endif()
  expect_contains(${what} "${out}" "match 1: ")
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

# A host whose invoke throws: every message fails on the Java side, nothing answers.
play_with_failing_host(throwing "${THROWING}")
expect_contains(throwing "${out}" "match 1 doubled: no answer")
expect_contains(throwing "${err}"
  "[error] Java host: com.android.boot.faker.AndroidHelper.invoke: java.lang.IllegalStateException: host failed on ClickStartGameBtn")

# A host class without the no-argument constructor: the bridge's one error line, no host.
play_with_failing_host(no_constructor "${NO_CONSTRUCTOR}")
expect_contains(no_constructor "${err}" "java.lang.NoSuchMethodError")
expect_contains(no_constructor "${err}" "[error] JavaObject异常")

# A plain start never loads the JVM: libjvm is not among the program's libraries at all.
execute_process(COMMAND ldd "${SPINTOPS}" OUTPUT_VARIABLE libraries)
string(FIND "${libraries}" "libjvm" linked)
if(NOT linked EQUAL -1)
  message(FATAL_ERROR "spintops links libjvm:\n${libraries}")
endif()
file(REMOVE_RECURSE "${DATA}")
