# Writes a header that holds files as C++ raw string literals, so that
# divtrace carries its page's style sheet and script and the page it
# writes needs no other file.
#
#   cmake -DOUTPUT=header.h -DNAMES=kA,kB -DFILES=a.css,b.js -P embed.cmake
string(REPLACE "," ";" NAMES "${NAMES}")
string(REPLACE "," ";" FILES "${FILES}")
set(delimiter "asset")
set(text "// Made by divtrace/embed.cmake: edit the files it holds instead.\n")
string(APPEND text "#ifndef DIV_DIVTRACE_PAGE_ASSETS_H_\n")
string(APPEND text "#define DIV_DIVTRACE_PAGE_ASSETS_H_\n\n")
foreach(name file IN ZIP_LISTS NAMES FILES)
  file(READ "${file}" content)
  string(FIND "${content}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds the literal's end \")${delimiter}\"\"")
  endif()
  string(APPEND text "inline constexpr char ${name}[] = R\"${delimiter}(${content})${delimiter}\";\n\n")
endforeach()
string(APPEND text "#endif  // DIV_DIVTRACE_PAGE_ASSETS_H_\n")
file(WRITE "${OUTPUT}" "${text}")
