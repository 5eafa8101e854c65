# The real executable with a window (under xvfb-run) and without any display:
#   cmake -DSPINTOPS=<spintops executable> -DOUT=<folder> -P window_run.cmake
if(NOT SPINTOPS OR NOT OUT)
  message(FATAL_ERROR "run with -DSPINTOPS=<path to the spintops executable> -DOUT=<folder>")
endif()
string(RANDOM LENGTH 10 suffix)
set(data "${OUT}/window-run-${suffix}")
set(shot "${OUT}/window-run-${suffix}.png")
file(REMOVE_RECURSE "${data}")

include(${CMAKE_CURRENT_LIST_DIR}/../support/check.cmake)

# 1. No display at all: one line saying so, exit code 1.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        "${SPINTOPS}" --frames 5 --data-dir "${data}"
  RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 60)
check("no display exits with 1 (got ${code})" code EQUAL 1)
string(REGEX MATCH "spintops: no display available \\([^\n]+\\); use --headless\n" line "${err}")
string(LENGTH "${line}" found)
check("no display prints its one line: ${err}" found GREATER 0)

# 2. Headless with --screenshot: an error line, no file, the run itself fine.
execute_process(COMMAND "${SPINTOPS}" --headless --frames 5 --data-dir "${data}" --screenshot "${shot}"
  RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 60)
check("headless run exits with 0 (got ${code})" code EQUAL 0)
check("headless run writes no screenshot" NOT EXISTS "${shot}")
string(FIND "${err}" "Screenshots need a window" said)
check("headless run says screenshots need a window" NOT said EQUAL -1)

# 3. A windowed run leaves a PNG of its last frame.
if(DEFINED ENV{DISPLAY} AND NOT "$ENV{DISPLAY}" STREQUAL "")
  execute_process(COMMAND "${SPINTOPS}" --frames 20 --data-dir "${data}" --screenshot "${shot}"
    RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 120)
  check("windowed run exits with 0 (got ${code}): ${err}" code EQUAL 0)
  check("windowed run writes ${shot}" EXISTS "${shot}")
  if(EXISTS "${shot}")
    file(READ "${shot}" head LIMIT 8 HEX)
    check("the screenshot is a PNG" head STREQUAL "89504e470d0a1a0a")
  endif()

  # 4. No usable font: the window is not opened, one line says what to install, the exit
  #    code is its own, and the save the last run left is untouched; a headless run, which
  #    draws no text, still plays. Either font alone is enough to start.
  set(fonts "${OUT}/window-run-${suffix}-fonts")
  function(font_config name)  # font_config(<name> [font files...]): fontconfig sees only these
    set(folder "${fonts}/${name}")
    file(MAKE_DIRECTORY "${folder}/files")
    foreach(font IN LISTS ARGN)
      get_filename_component(file_name "${font}" NAME)
      file(CREATE_LINK "${font}" "${folder}/files/${file_name}" SYMBOLIC)
    endforeach()
    file(WRITE "${folder}/fonts.conf" "<?xml version=\"1.0\"?>\n<fontconfig><dir>${folder}/files</dir><cachedir>${folder}/cache</cachedir></fontconfig>\n")
  endfunction()
  font_config(none)
  file(READ "${data}/SavedGame.json" save_before)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "FONTCONFIG_FILE=${fonts}/none/fonts.conf"
                          "${SPINTOPS}" --frames 20 --data-dir "${data}"
    RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 60)
  check("no font exits with 4 (got ${code})" code EQUAL 4)
  set(one_line "spintops: no usable font: neither a Latin nor a Chinese font loads; install fonts-liberation and fonts-wqy-microhei\n")
  check("no font prints its one line and nothing else: ${err}" err STREQUAL one_line)
  file(READ "${data}/SavedGame.json" save_after)
  check("no font leaves the save as it was" save_after STREQUAL save_before)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "FONTCONFIG_FILE=${fonts}/none/fonts.conf"
                          "${SPINTOPS}" --headless --frames 20 --data-dir "${data}"
    RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 60)
  check("no font, headless, exits with 0 (got ${code}): ${err}" code EQUAL 0)
  foreach(alone latin cjk)
    if(alone STREQUAL "latin")
      set(font /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf)
    else()
      set(font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
    endif()
    font_config(${alone} "${font}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "FONTCONFIG_FILE=${fonts}/${alone}/fonts.conf"
                            "${SPINTOPS}" --frames 20 --data-dir "${data}"
      RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 120)
    check("with only ${font} the windowed game starts (got ${code}): ${err}" code EQUAL 0)
  endforeach()
  file(REMOVE_RECURSE "${fonts}")
else()
  message(STATUS "skipped the windowed run: no DISPLAY (run under xvfb-run)")
endif()
file(REMOVE_RECURSE "${data}")
file(REMOVE "${shot}")
