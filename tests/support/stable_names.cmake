# Every test binary lists the same test names on every run, and each case of a parameterised
# suite by its name, never by a number or its raw bytes (a suite without CaseName):
#   cmake "-DBINARIES=<test executable>;..." -P stable_names.cmake
if(NOT BINARIES)
  message(FATAL_ERROR "run with -DBINARIES=<test executables>")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/check.cmake)

foreach(binary IN LISTS BINARIES)
  get_filename_component(name "${binary}" NAME)
  foreach(run first second)
    execute_process(COMMAND "${binary}" --gtest_list_tests
      RESULT_VARIABLE code OUTPUT_VARIABLE ${run} ERROR_VARIABLE err TIMEOUT 60)
    check("${name} lists its tests (exit ${code}: ${err})" code EQUAL 0)
  endforeach()
  check("${name} lists the same names twice" first STREQUAL second)
  string(REGEX MATCH "[^\n]*-byte object <[^\n]*" raw "${first}")
  check("${name} prints its cases by name, not as bytes: '${raw}'" NOT raw)
  string(REGEX MATCH "\n  [^ \n]*/[0-9]+( [^\n]*)?\n" numbered "${first}")
  check("${name} names its cases, not numbers them: '${numbered}'" NOT numbered)
endforeach()
