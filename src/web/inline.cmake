# Puts the compiled program into the page at the line "<!-- program -->": its WebAssembly as
# Base64 in an inert script element, #program-wasm (wasm_instantiate.js decodes it), then its
# JavaScript, #program (the page holds its first frame until that has been read).
# cmake -DPAGE= -DSCRIPT= -DWASM= -DOUT= -DEMSCRIPTEN_VERSION= -DVERSION= -P inline.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${PAGE}" page)
file(READ "${SCRIPT}" script)
execute_process(COMMAND base64 -w 0 "${WASM}" OUTPUT_VARIABLE wasm OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR wasm STREQUAL "")
  message(FATAL_ERROR "cannot encode ${WASM} as Base64 (base64 -w 0 exited with ${status})")
endif()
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
string(REPLACE "<!-- program -->"
       "<script type=\"application/octet-stream\" id=\"program-wasm\">${wasm}</script>\n<script id=\"program\">\n${script}\n</script>"
       page "${page}")
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@EMSCRIPTEN_VERSION@" "${EMSCRIPTEN_VERSION}" page "${page}")
file(WRITE "${OUT}" "${page}")
