# check(<what> <condition...>): reports the condition as if() reads it; a false one fails the script.
function(check what)
  if(${ARGN})
    message(STATUS "ok: ${what}")
  else()
    message(SEND_ERROR "FAILED: ${what}")
  endif()
endfunction()
