# The keep rules of docs/android.md on a real shrinker: the game's Java half and a host, shrunk
# and renamed by ProGuard with those rules, still bind the game's library and pay a reward; the
# same classes shrunk without them do not. The launcher stands in for the activity (an
# application's manifest keeps its activity).
#   cmake -DJAVA=<java> -DJAVAC=<javac> -DJAR=<jar> -DPROGUARD=<proguard> -DLIBRARY_DIR=<dir>
#         -DDOC=<docs/android.md> -DSOURCES=<java files, ;-separated> -DDATA=<folder> -P keep_rules.cmake
include(${CMAKE_CURRENT_LIST_DIR}/java_env.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../support/check.cmake)
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}/classes")

# The rules as the page gives them: the block after "proguard-rules.pro".
file(READ "${DOC}" doc)
string(FIND "${doc}" "`proguard-rules.pro`" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${DOC} names no proguard-rules.pro")
endif()
string(SUBSTRING "${doc}" ${at} -1 doc)
string(REGEX MATCH "```\n([^`]*)```" block "${doc}")
set(rules "${CMAKE_MATCH_1}")
check("the page has keep rules" rules MATCHES "-keep")
file(WRITE "${DATA}/documented.pro" "${rules}")
file(WRITE "${DATA}/activity.pro" "-keep class spintops.host.Launcher {
    public static void main(java.lang.String[]);
    private static native int run(java.lang.String[]);
}
")

# This ProGuard reads class files up to Java 13.
execute_process(COMMAND "${JAVAC}" --release 11 -d "${DATA}/classes" ${SOURCES} RESULT_VARIABLE code ERROR_VARIABLE err)
check("the classes compile (${code})\n${err}" code EQUAL 0)
execute_process(COMMAND "${JAR}" cf "${DATA}/in.jar" -C "${DATA}/classes" . RESULT_VARIABLE code)

# Shrinks in.jar with the rule files given; sets shrunk (the jar) and mapping.
function(shrink name)
  set(out "${DATA}/${name}.jar")
  set(rule_args "")
  foreach(file ${ARGN})
    list(APPEND rule_args "@${DATA}/${file}")
  endforeach()
  # The platform's classes are newer than this ProGuard reads: they are left out, and
  # nothing is optimised that would need them.
  execute_process(COMMAND "${PROGUARD}" -injars "${DATA}/in.jar" -outjars "${out}" -dontwarn -ignorewarnings
                          -dontoptimize -printmapping "${DATA}/${name}.map" ${rule_args}
    RESULT_VARIABLE code OUTPUT_VARIABLE log ERROR_VARIABLE log)
  check("${name}: ProGuard shrinks (${code})\n${log}" code EQUAL 0)
  file(READ "${DATA}/${name}.map" map)
  set(mapping "${map}" PARENT_SCOPE)
  set(shrunk "${out}" PARENT_SCOPE)
endfunction()

# One headless match through the shrunk classes, asking the host to double the coins.
function(play name jar)
  file(MAKE_DIRECTORY "${DATA}/${name}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SPINTOPS_TEST_MESSAGES=${DATA}/${name}/messages.txt ${java_env}
            "${JAVA}" -Djava.library.path=${LIBRARY_DIR} -cp "${jar}" spintops.host.Launcher
            --headless --autoplay --autoplay-double --matches 1 --seed 2 --data-dir "${DATA}/${name}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  set(code "${code}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

shrink(kept activity.pro documented.pro)
# The shrinker renames what the rules leave to it, so the rules are what keeps the names.
check("kept: members the rules do not name are renamed\n${mapping}" mapping MATCHES "withDataFolder[^\n]* -> [a-z]+\n")
play(kept "${shrunk}")
check("kept: exit 0 (exit ${code})\n${err}" code EQUAL 0)
string(FIND "${out}" "match 1 doubled: paid" paid)
check("kept: the host's answer paid the doubled coins\n${out}" NOT paid EQUAL -1)
foreach(bad "Java host:" "JavaObject异常")
  string(FIND "${err}" "${bad}" at)
  check("kept: no \"${bad}\" line" at EQUAL -1)
endforeach()

shrink(bare activity.pro)
play(bare "${shrunk}")
string(FIND "${out}" "match 1 doubled: paid" paid)
check("bare: without the rules the game's Java half is lost (exit ${code})" NOT code EQUAL 0 AND paid EQUAL -1)
file(REMOVE_RECURSE "${DATA}")
