# The game's layers, from the bottom up (MARROWDEEP_LAYERS in
# folder_ranks.cmake). Each layer's files include and call only their own
# layer and the layers below it; the shipped programs (programs/) and the
# tools sit above them all. Two checks make a breach fail the build:
# - check_layers.cmake reads every #include of every top-level folder's files
#   against the folders' ranks (folder_ranks.cmake);
# - each layer is linked whole, on its own, against only the layers below it
#   (a static library alone would let an upward call link in the end).
# The backends under platform/ (sdl, headless, and the others) are part of the
# bottom layer and include only platform/.
include(${CMAKE_CURRENT_LIST_DIR}/folder_ranks.cmake)

set(MARROWDEEP_LINK_CHECK_MAIN ${CMAKE_CURRENT_LIST_DIR}/link_check_main.cpp)

# marrowdeep_layer(NAME source...): the library marrowdeep_NAME of one layer,
# built on the layer below it. A layer without sources is headers only.
function(marrowdeep_layer name)
  list(FIND MARROWDEEP_LAYERS ${name} rank)
  if(rank LESS 0)
    message(FATAL_ERROR "${name} is not one of the layers ${MARROWDEEP_LAYERS}")
  endif()
  set(below "")
  if(rank GREATER 0)
    math(EXPR belowRank "${rank} - 1")
    list(GET MARROWDEEP_LAYERS ${belowRank} belowName)
    set(below marrowdeep_${belowName})
  endif()
  if(ARGN)
    add_library(marrowdeep_${name} STATIC ${ARGN})
    target_include_directories(marrowdeep_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(marrowdeep_${name} PUBLIC ${below} PRIVATE marrowdeep_warnings)
    # Every object of the layer linked, with only the layers below to resolve
    # it (by the native build: the browser build makes the page alone).
    if(NOT EMSCRIPTEN)
      add_executable(marrowdeep_${name}_link_check ${MARROWDEEP_LINK_CHECK_MAIN})
      target_link_libraries(marrowdeep_${name}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,marrowdeep_${name}>")
      set_target_properties(marrowdeep_${name}_link_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layer-checks)
    endif()
  else()
    add_library(marrowdeep_${name} INTERFACE)
    target_include_directories(marrowdeep_${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(marrowdeep_${name} INTERFACE ${below})
  endif()
endfunction()

# The include check, run by the build whenever a source changes (by the
# native build: the browser build makes the page alone).
function(marrowdeep_check_layer_includes)
  if(EMSCRIPTEN)
    return()
  endif()
  marrowdeep_code_folders(${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} folders)
  set(sources "")
  foreach(folder ${folders})
    marrowdeep_code_files(${CMAKE_SOURCE_DIR} ${folder} found)
    list(APPEND sources ${found})
  endforeach()
  set(stamp ${CMAKE_BINARY_DIR}/layer-checks/includes.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake ${CMAKE_SOURCE_DIR}/cmake/folder_ranks.cmake
    COMMENT "Checking that every folder includes only the folders below it"
    VERBATIM)
  add_custom_target(marrowdeep_layer_includes ALL DEPENDS ${stamp})
endfunction()
