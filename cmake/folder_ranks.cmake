# Which top-level folder's code may include which, for the build
# (layers.cmake) and its include check (check_layers.cmake).

# The game's layers, from the bottom up: each is one library built on the
# one below it.
set(MARROWDEEP_LAYERS platform game assets world screens rpg areas shell session)

# Every top-level folder that holds code, by rank from the bottom up. A file
# includes only headers of its own folder and of the folders of a lower rank;
# folders of one rank ("programs|tools") do not include each other. So the
# backends under platform/, at the bottom, include only platform/.
set(MARROWDEEP_FOLDER_RANKS
  ${MARROWDEEP_LAYERS}
  # The shipped programs (their entry points and what they share), the
  # tools with their own entry points, and the fixture content the tests and
  # the benchmarks make their games of: above every layer.
  "programs|tools|testing"
  # What measures and fuzzes the game and the tools.
  "benchmarks|fuzz"
  # The tests, which may include any of the above.
  tests)

# The top-level folders that no code includes, and whose files include
# nothing of the project: the content's sources, the overworld's text, the
# build's own files, packaging, scripts.
set(MARROWDEEP_UNRANKED_FOLDERS cmake content data packaging scripts)

# The top-level folders of `source_dir` whose code the check reads: all but
# hidden ones and build trees (build/, build-*/, any folder holding a
# CMakeCache.txt, and `binary_dir`).
function(marrowdeep_code_folders source_dir binary_dir out)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${source_dir} ${source_dir}/*)
  set(binary "")
  if(binary_dir)
    get_filename_component(binary "${binary_dir}" REALPATH)
  endif()
  set(folders "")
  foreach(entry ${entries})
    get_filename_component(path ${source_dir}/${entry} REALPATH)
    if(NOT IS_DIRECTORY ${path} OR entry MATCHES "^\\." OR entry MATCHES "^build(-.*)?$"
       OR EXISTS ${path}/CMakeCache.txt OR path STREQUAL binary)
      continue()
    endif()
    list(APPEND folders ${entry})
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# The C++ files of a top-level folder (npm's packages left out); a build
# looks for them again whenever it runs.
function(marrowdeep_code_files source_dir folder out)
  set(again "")
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(again CONFIGURE_DEPENDS)
  endif()
  file(GLOB_RECURSE files ${again} ${source_dir}/${folder}/*.cpp ${source_dir}/${folder}/*.h)
  list(FILTER files EXCLUDE REGEX "/node_modules/")
  set(${out} ${files} PARENT_SCOPE)
endfunction()
