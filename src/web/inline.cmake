# Puts the compiled program (JavaScript with the WebAssembly inside) into the page at the line
# "<!-- program -->". cmake -DPAGE= -DSCRIPT= -DOUT= -DEMSCRIPTEN_VERSION= -DVERSION= -P inline.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${PAGE}" page)
file(READ "${SCRIPT}" script)
# Inside a script element only "</script" can end it early; the program must not contain it.
string(TOLOWER "${script}" lower)
string(FIND "${lower}" "</script" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} contains </script at byte ${at}; it cannot be inlined as it is")
endif()
string(FIND "${page}" "<!-- program -->" marker)
if(marker EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no <!-- program --> line")
endif()
string(REPLACE "<!-- program -->" "<script>\n${script}\n</script>" page "${page}")
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@EMSCRIPTEN_VERSION@" "${EMSCRIPTEN_VERSION}" page "${page}")
file(WRITE "${OUT}" "${page}")
