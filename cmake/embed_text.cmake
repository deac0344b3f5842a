# Writes a C++ source that holds the text of IN as a string_view returned by
# the function FUNCTION. Run as: cmake -DIN=... -DOUT=... -DFUNCTION=... -P embed_text.cmake
# IN may name several files separated by "|": their texts are joined in that order.
string(REPLACE "|" ";" inputs "${IN}")
set(content "")
foreach(input ${inputs})
  file(READ "${input}" part HEX)
  string(APPEND content "${part}")
endforeach()
string(LENGTH "${content}" hexLength)
math(EXPR byteCount "${hexLength} / 2")
# Every byte as a character literal keeps the text exact, line ends included.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${content}")
file(WRITE "${OUT}.tmp"
  "// Made by the build from ${IN}; edit that file instead.\n"
  "#include <string_view>\n"
  "namespace {\n"
  "constexpr char kText[] = {${bytes} '\\0'};\n"
  "}  // namespace\n"
  "std::string_view ${FUNCTION}() { return std::string_view(kText, ${byteCount}); }\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
