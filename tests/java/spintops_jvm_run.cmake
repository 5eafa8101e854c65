# The real executable with each host:
#   cmake -DSPINTOPS=<spintops> -DHOST_JAR=<jar> -DDATA=<folder> -P spintops_jvm_run.cmake
function(run host)
  execute_process(COMMAND "${SPINTOPS}" --host ${host} --headless --frames 60 --data-dir "${DATA}"
    RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 120)
  set(run_code "${code}" PARENT_SCOPE)
  set(run_err "${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${DATA}")
run("jvm:${HOST_JAR}")
string(FIND "${run_err}" "JavaObject异常" failed)
string(FIND "${run_err}" "Java host" complained)
if(NOT run_code EQUAL 0 OR NOT failed EQUAL -1 OR NOT complained EQUAL -1)
  message(FATAL_ERROR "jvm host: exit ${run_code}, log:\n${run_err}")
endif()

foreach(host "none" "jvm:${DATA}/missing.jar")
  run("${host}")
  string(FIND "${run_err}" "[error] JavaObject异常" reported)
  if(NOT run_code EQUAL 0 OR reported EQUAL -1)
    message(FATAL_ERROR "${host}: expected exit 0 and the JavaObject error, got ${run_code}:\n${run_err}")
  endif()
endforeach()
file(REMOVE_RECURSE "${DATA}")
