# Runs the include check (cmake/check_layers.cmake) over a small tree written
# here, one #include per line of the case's table, and passes when the check
# passes on the allowed includes and names exactly the forbidden ones.
#   cmake -DCASE=allowed|forbidden -DCHECK=.../check_layers.cmake -DWORK=DIR -P layer_check_test.cmake
cmake_minimum_required(VERSION 3.25)

# FILE>HEADER: FILE includes HEADER (nothing after ">": a file of no include).
set(allowed
  "world/view.h>platform/screen.h"          # a lower layer
  "world/view.cpp>view.h"                   # a header beside the file
  "platform/sdl/window.cpp>platform/screen.h"  # a backend on the platform
  "session/recorder.cpp>shell/program.h"    # the layer below
  "programs/window/main.cpp>session/recorder.h"
  "programs/window/main.cpp>platform/sdl/window.h"
  "tools/replay/main.cpp>tools/replay/driver.h"
  "tools/replay/driver.cpp>shell/program.h"
  "fuzz/recording_fuzz.cpp>tools/replay/driver.h"
  "tests/replay_test.cpp>programs/run_session.h"
  "tests/replay_test.cpp>tests/support/fixture.h"
  "build/generated.cpp>nowhere/generated.h"  # a build tree is not read
)
# FILE>HEADER>FAULT: the check must report FAULT.
set(forbidden
  "world/view.h>shell/program.h>world/view.h: #include \"shell/program.h\""
  "platform/sdl/main.cpp>shell/program.h>platform/sdl/main.cpp: #include \"shell/program.h\""
  "platform/sdl/window.cpp>game/game.h>platform/sdl/window.cpp: #include \"game/game.h\""
  "programs/window/main.cpp>tools/replay/driver.h>programs/window/main.cpp: #include \"tools/replay/driver.h\""
  "fuzz/recording_fuzz.cpp>tests/support/fixture.h>fuzz/recording_fuzz.cpp: #include \"tests/support/fixture.h\""
  "shell/program.cpp>nowhere/thing.h>shell/program.cpp: #include \"nowhere/thing.h\""
  "cmake/link_main.cpp>platform/screen.h>cmake/link_main.cpp: #include \"platform/screen.h\""
  "extra/thing.cpp>>extra/ holds code but has no rank"
  # Allowed beside them, so not reported.
  "world/view.h>platform/screen.h>"
)

file(REMOVE_RECURSE ${WORK})
set(faults "")
foreach(entry ${${CASE}})
  string(REPLACE ">" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 header)
  set(line "")
  if(header)
    set(line "#include \"${header}\"\n")
  endif()
  file(APPEND ${WORK}/${name} "${line}")
  list(LENGTH parts count)
  if(count GREATER 2)
    list(GET parts 2 fault)
    if(fault)
      list(APPEND faults "${fault}")
    endif()
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(CASE STREQUAL "allowed")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the check refused allowed includes:\n${output}")
  endif()
  return()
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed forbidden includes")
endif()
foreach(fault ${faults})
  string(FIND "${output}" "    ${fault}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the check did not report ${fault}:\n${output}")
  endif()
endforeach()
string(REGEX MATCHALL "\n    [^\n]+" reported "${output}")
list(LENGTH reported reportedCount)
list(LENGTH faults expectedCount)
if(NOT reportedCount EQUAL expectedCount)
  message(FATAL_ERROR "the check reported ${reportedCount} faults, not ${expectedCount}:\n${output}")
endif()
