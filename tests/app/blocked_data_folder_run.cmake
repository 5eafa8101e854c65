# Two autoplay matches on a data folder that cannot be made (a file stands where its parent
# should be): the game plays them and says so once, not on every save and frame.
#   cmake -DSPINTOPS=<spintops executable> -DDATA=<folder> -P blocked_data_folder_run.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../support/check.cmake)
file(REMOVE_RECURSE "${DATA}")
file(WRITE "${DATA}/blocked" "a file, not a folder\n")
set(folder "${DATA}/blocked/data")
execute_process(COMMAND "${SPINTOPS}" --headless --autoplay --matches 2 --seed 1 --data-dir "${folder}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
check("exit 0 (exit ${code})\n${err}" code EQUAL 0)
string(REGEX MATCHALL "match [0-9]+: " played "${out}")
list(LENGTH played matches)
check("both matches played (${matches})" matches EQUAL 2)
string(REGEX MATCHALL "Cannot create the data folder ${folder}: Not a directory" said "${err}")
list(LENGTH said times)
check("the folder's failure said once (${times} times)" times EQUAL 1)
file(REMOVE_RECURSE "${DATA}")
