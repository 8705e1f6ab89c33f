# Puts the compiled program into the page: at the line "<!-- program-wasm -->", near the top, its
# WebAssembly as Base64 in an inert script element, #program-wasm, followed by wasm_start.js,
# which starts compiling it; at the line "<!-- program -->" its JavaScript.
# cmake -DPAGE= -DSCRIPT= -DWASM= -DSTART= -DOUT= -DEMSCRIPTEN_VERSION= -DVERSION= -P inline.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${PAGE}" page)
file(READ "${SCRIPT}" script)
file(READ "${START}" start)
execute_process(COMMAND base64 -w 0 "${WASM}" OUTPUT_VARIABLE wasm OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR wasm STREQUAL "")
  message(FATAL_ERROR "cannot encode ${WASM} as Base64 (base64 -w 0 exited with ${status})")
endif()
# Inside a script element only "</script" can end it early; the scripts must not contain it.
set(script_file "${SCRIPT}")
set(start_file "${START}")
foreach(part script start)
  string(TOLOWER "${${part}}" lower)
  string(FIND "${lower}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${${part}_file} contains </script at byte ${at}; it cannot be inlined as it is")
  endif()
endforeach()
foreach(marker "<!-- program-wasm -->" "<!-- program -->")
  string(FIND "${page}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no ${marker} line")
  endif()
endforeach()
string(REPLACE "<!-- program-wasm -->"
       "<script type=\"application/octet-stream\" id=\"program-wasm\">${wasm}</script>\n<script>\n${start}</script>"
       page "${page}")
string(REPLACE "<!-- program -->" "<script>\n${script}\n</script>" page "${page}")
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@EMSCRIPTEN_VERSION@" "${EMSCRIPTEN_VERSION}" page "${page}")
file(WRITE "${OUT}" "${page}")
