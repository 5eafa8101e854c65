# Two seeded headless runs tell the same story: the same lines on stdout and byte-identical
# files left in their data folders.
#   cmake -DSPINTOPS=<spintops executable> -P determinism_run.cmake
if(NOT SPINTOPS)
  message(FATAL_ERROR "run with -DSPINTOPS=<path to the spintops executable>")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../support/check.cmake)

string(RANDOM LENGTH 10 suffix)
set(root "${CMAKE_CURRENT_BINARY_DIR}/determinism-${suffix}")

# Runs one story twice (in folders a and b) and compares what each run printed and left.
function(same_story name)
  foreach(run a b)
    set(data "${root}/${name}-${run}")
    file(REMOVE_RECURSE "${data}")
    execute_process(COMMAND "${SPINTOPS}" --headless --data-dir "${data}" ${ARGN}
      RESULT_VARIABLE code OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err TIMEOUT 300)
    if(NOT code EQUAL 0)
      message(STATUS "${err}")
    endif()
    check("${name} run ${run} exits 0" code EQUAL 0)
    file(GLOB_RECURSE files_${run} RELATIVE "${data}" "${data}/*")
  endforeach()
  string(LENGTH "${out_a}" printed)
  check("${name} prints something" printed GREATER 0)
  check("${name} prints the same lines" out_a STREQUAL out_b)
  check("${name} leaves the same files (${files_a})" files_a STREQUAL files_b)
  foreach(file IN LISTS files_a)
    file(SHA256 "${root}/${name}-a/${file}" hash_a)
    file(SHA256 "${root}/${name}-b/${file}" hash_b)
    check("${name} leaves ${file} byte for byte" hash_a STREQUAL hash_b)
  endforeach()
endfunction()

same_story(arena --autoplay --autoplay-double --matches 4 --seed 11)
same_story(levels --autoplay-levels --matches 3 --seed 11)
file(REMOVE_RECURSE "${root}")
