# java_env: what `cmake -E env` needs before java so that the game's library can load there.
# A sanitizer build's library needs its runtime loaded before java's own libraries.
#   include(java_env.cmake) with LIBRARY_DIR set to the folder of libspintops.so
execute_process(COMMAND ldd "${LIBRARY_DIR}/libspintops.so" OUTPUT_VARIABLE library_needs)
string(REGEX MATCHALL "/[^ \t\n]*lib((a|ub|t)san|clang_rt\\.[a-z_]+-x86_64)\\.so[.0-9]*" runtimes "${library_needs}")
list(JOIN runtimes ":" preload)
set(java_env "")
if(preload)
  set(java_env "LD_PRELOAD=${preload}")
endif()
