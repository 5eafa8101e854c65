# Seeded headless runs against the table of what they printed and left when it was written:
#   cmake -DSPINTOPS=<spintops executable> -DTABLE=<seeded_runs.txt> -DGROUP=<group> -P seeded_runs.cmake
# checks the table's runs of one group;
#   cmake -DSPINTOPS=<spintops executable> -DTABLE=<seeded_runs.txt> -DMODE=write -P seeded_runs.cmake
# plays every run of the table again and writes down what it gives (scripts/pin-seeded-runs.sh).
# A row: group | arguments | digest of the lines printed | digest of each file in the data folder.
# Digests are the first 16 hex digits of SHA-256.
cmake_minimum_required(VERSION 3.20)
if(NOT SPINTOPS OR NOT TABLE OR (NOT GROUP AND NOT MODE STREQUAL "write"))
  message(FATAL_ERROR "run with -DSPINTOPS=<spintops> -DTABLE=<table> and -DGROUP=<group> or -DMODE=write")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../support/check.cmake)

string(RANDOM LENGTH 10 suffix)
if(DEFINED ENV{TMPDIR})
  set(root "$ENV{TMPDIR}/seeded-runs-${suffix}")
else()
  set(root "/tmp/seeded-runs-${suffix}")
endif()

# Plays one run in a fresh data folder: `row_var` is its row as the table writes it, and
# `lines_var` what it printed.
function(play group arguments row_var lines_var)
  set(data "${root}/data")
  file(REMOVE_RECURSE "${data}")
  separate_arguments(args UNIX_COMMAND "${arguments}")
  execute_process(COMMAND "${SPINTOPS}" --headless --data-dir "${data}" --log-level error ${args}
    RESULT_VARIABLE code OUTPUT_VARIABLE lines ERROR_VARIABLE err TIMEOUT 300)
  if(NOT code EQUAL 0 AND MODE STREQUAL "write")
    message(FATAL_ERROR "'${arguments}' exits with ${code}, the table is left as it was: ${err}")
  endif()
  check("'${arguments}' exits 0 (got ${code}) ${err}" code EQUAL 0)
  string(SHA256 printed "${lines}")
  string(SUBSTRING "${printed}" 0 16 printed)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${data}" "${data}/*")
  list(SORT files)
  set(left "")
  foreach(file IN LISTS files)
    file(SHA256 "${data}/${file}" hash)
    string(SUBSTRING "${hash}" 0 16 hash)
    list(APPEND left "${file}=${hash}")
  endforeach()
  list(JOIN left " " left)
  set(${row_var} "${group} | ${arguments} | ${printed} | ${left}" PARENT_SCOPE)
  set(${lines_var} "${lines}" PARENT_SCOPE)
endfunction()

file(STRINGS "${TABLE}" table)
set(written "")
set(rows 0)
foreach(row IN LISTS table)
  if(row MATCHES "^#" OR row STREQUAL "")
    string(APPEND written "${row}\n")
    continue()
  endif()
  if(NOT row MATCHES "^([a-z]+) \\| ([^|]+) \\| ")
    message(FATAL_ERROR "${TABLE}: a row reads 'group | arguments | lines | files': '${row}'")
  endif()
  set(group "${CMAKE_MATCH_1}")
  set(arguments "${CMAKE_MATCH_2}")
  if(MODE STREQUAL "write")
    play(${group} "${arguments}" played lines)
    string(APPEND written "${played}\n")
  elseif(group STREQUAL GROUP)
    math(EXPR rows "${rows} + 1")
    play(${group} "${arguments}" played lines)
    if(NOT played STREQUAL row)
      message(STATUS "'${arguments}' printed:\n${lines}\n  table: ${row}\n  now:   ${played}\n"
        "If the change is meant, scripts/pin-seeded-runs.sh rewrites the table; commit it with the "
        "change and say why outcomes changed.")
    endif()
    check("'${arguments}' prints and leaves what the table says" played STREQUAL row)
  endif()
endforeach()
file(REMOVE_RECURSE "${root}")

if(MODE STREQUAL "write")
  file(WRITE "${TABLE}" "${written}")
  message(STATUS "wrote ${TABLE}")
else()
  check("the table has runs of group ${GROUP}" rows GREATER 0)
endif()
