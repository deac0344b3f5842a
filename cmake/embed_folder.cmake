# Writes a C++ source that holds every file below IN_DIR (programs, which
# begin with ELF's magic number, left out) as a table of names and bytes,
# returned by the function FUNCTION as std::span<const EmbeddedFile>
# (EmbeddedFile from HEADER). Run as:
#   cmake -DIN_DIR=... -DOUT=... -DFUNCTION=... -DHEADER=... -P embed_folder.cmake
file(GLOB_RECURSE files RELATIVE "${IN_DIR}" "${IN_DIR}/*")
list(SORT files)
set(arrays "")
set(entries "")
set(index 0)
foreach(name ${files})
  file(READ "${IN_DIR}/${name}" content HEX)
  string(SUBSTRING "${content}" 0 8 magic)
  if(magic STREQUAL "7f454c46")
    continue()
  endif()
  string(LENGTH "${content}" hexLength)
  math(EXPR byteCount "${hexLength} / 2")
  # Every byte as a character literal keeps the file exact.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${content}")
  string(APPEND arrays "constexpr char kFile${index}[] = {${bytes} '\\0'};\n")
  string(APPEND entries "    {\"${name}\", std::string_view(kFile${index}, ${byteCount})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUT}.tmp"
  "// Made by the build from the files of ${IN_DIR}.\n"
  "#include \"${HEADER}\"\n"
  "namespace {\n"
  "${arrays}"
  "constexpr EmbeddedFile kFiles[] = {\n${entries}};\n"
  "}  // namespace\n"
  "std::span<const EmbeddedFile> ${FUNCTION}() { return kFiles; }\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
