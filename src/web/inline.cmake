# Joins the page into one file: src/web/page/page.html with its style (page.css) at the line
# "<!-- style -->", its texts (the JSON file TEXTS, written from the C++ table of the page's
# texts) in an inert script element, #page-texts, at "<!-- texts -->", its script (the modules of
# page/, bundled by esbuild from start.js into one classic script, and the file EXTRA after it if
# given) at "<!-- script -->", and the compiled program at the line "<!-- program -->": its
# WebAssembly as Base64 in an inert script element, #program-wasm (wasm_instantiate.js decodes
# it), then its JavaScript, #program (the page holds its first frame until that has been read).
# The QR code encoder (page_encoder_module of modules.cmake, bundled and minified on its own)
# goes at "<!-- encoder -->" into an inert script element, #qr-encoder, which qr.js runs when
# a code is first asked for.
# The page's <title>, @TITLE@, is the texts' Japanese title.
# cmake -DPAGE_DIR= -DESBUILD= [-DEXTRA=] -DTEXTS= -DSCRIPT= -DWASM= -DOUT= -DEMSCRIPTEN_VERSION= -DVERSION= -P inline.cmake
cmake_minimum_required(VERSION 3.25)

# Inside a style or script element only "</style" or "</script" can end it early; the text that
# goes into one must not contain it.
function(check_inline tag file text)
  string(TOLOWER "${text}" lower)
  string(FIND "${lower}" "</${tag}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${file} contains </${tag} at byte ${at}; it cannot be inlined as it is")
  endif()
endfunction()

# Puts `text` in place of the line `marker` of the page.
function(replace_marker marker text)
  string(FIND "${page}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE_DIR}/page.html has no ${marker} line")
  endif()
  string(REPLACE "${marker}" "${text}" page "${page}")
  set(page "${page}" PARENT_SCOPE)
endfunction()

file(READ "${PAGE_DIR}/page.html" page)

file(READ "${PAGE_DIR}/page.css" style)
check_inline(style "${PAGE_DIR}/page.css" "${style}")
replace_marker("<!-- style -->" "<style>\n${style}</style>")

# The modules become one function's body, in a classic script: it runs where it stands, before the
# program's script, which reads the Module that start.js sets up (a module script would run only
# after it). Its names stay its own; its text stays UTF-8, not escaped.
if(NOT EXISTS "${ESBUILD}")
  message(FATAL_ERROR "no ${ESBUILD}: the page's tools are installed from package-lock.json by "
                      "npm ci in the checkout's root (ensure_page_tools in scripts/web-packages.sh)")
endif()
# Run in page/, whose paths the bundle names in its comments: the same wherever the checkout lies.
execute_process(COMMAND "${ESBUILD}" start.js --bundle --format=iife --charset=utf8
                        "--banner:js=\"use strict\";" --log-level=warning
                WORKING_DIRECTORY "${PAGE_DIR}" OUTPUT_VARIABLE code RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "esbuild could not bundle ${PAGE_DIR}/start.js (exit status ${status})")
endif()
check_inline(script "the bundle of ${PAGE_DIR}/start.js" "${code}")
# esbuild heads each module it takes with a comment of its path: one that nothing imports would be
# left out without a word.
include("${PAGE_DIR}/modules.cmake")
foreach(module IN LISTS page_modules)
  string(FIND "${code}" "// ${module}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE_DIR}/${module} is not in the page's script: start.js does not reach it")
  endif()
endforeach()
# The encoder defines one name of the page, reflectanceQrEncoder, when qr.js runs it.
execute_process(COMMAND "${ESBUILD}" "${page_encoder_module}" --bundle --minify --format=iife
                        --global-name=reflectanceQrEncoder --charset=utf8 --log-level=warning
                WORKING_DIRECTORY "${PAGE_DIR}" OUTPUT_VARIABLE encoder RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "esbuild could not bundle ${PAGE_DIR}/${page_encoder_module} (exit status ${status})")
endif()
check_inline(script "the bundle of ${PAGE_DIR}/${page_encoder_module}" "${encoder}")
replace_marker("<!-- encoder -->" "<script type=\"text/plain\" id=\"qr-encoder\">${encoder}</script>")
if(EXTRA)
  file(READ "${EXTRA}" text)
  check_inline(script "${EXTRA}" "${text}")
  string(APPEND code "${text}")
endif()
replace_marker("<!-- script -->" "<script>\n${code}</script>")

file(READ "${TEXTS}" texts)
check_inline(script "${TEXTS}" "${texts}")
replace_marker("<!-- texts -->" "<script type=\"application/json\" id=\"page-texts\">${texts}</script>")
# The title the page opens with, in its first language, until its script sets the page's own.
string(JSON title GET "${texts}" ja title)
string(REPLACE "@TITLE@" "${title}" page "${page}")

file(READ "${SCRIPT}" script)
check_inline(script "${SCRIPT}" "${script}")
execute_process(COMMAND base64 -w 0 "${WASM}" OUTPUT_VARIABLE wasm OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR wasm STREQUAL "")
  message(FATAL_ERROR "cannot encode ${WASM} as Base64 (base64 -w 0 exited with ${status})")
endif()
replace_marker("<!-- program -->"
  "<script type=\"application/octet-stream\" id=\"program-wasm\">${wasm}</script>\n<script id=\"program\">\n${script}\n</script>")

string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@EMSCRIPTEN_VERSION@" "${EMSCRIPTEN_VERSION}" page "${page}")
file(WRITE "${OUT}" "${page}")
