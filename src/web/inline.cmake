# Joins the page into one file: src/web/page/page.html with its style (page.css) at the line
# "<!-- style -->", its texts (the JSON file TEXTS, written from the C++ table of the page's
# texts) in an inert script element, #page-texts, at "<!-- texts -->", its script (the modules of
# page/, bundled by esbuild from start.js into one classic script, and the file EXTRA after it if
# given) at "<!-- script -->", and the compiled program at the line "<!-- program -->": its
# WebAssembly as Base64 in a comment, then, right after it, its JavaScript, #program (the page
# holds its first frame until that has been read), whose wasm_instantiate.js decodes the comment.
# The QR code encoder (page_encoder_module of modules.cmake, bundled and minified on its own)
# goes at "<!-- encoder -->" into an inert script element, #qr-encoder, which qr.js runs when
# a code is first asked for.
# The page's <title>, @TITLE@, is the texts' Japanese title. The page is ASCII throughout (below).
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

# The page holds no byte beyond ASCII: Chromium decodes a page that has one, wherever it lies, into
# text of two bytes a character, the whole megabyte of it, which held up the first frame by about
# 8 ms on two cores. Each part writes its characters beyond ASCII in its own escapes, which the
# browser reads back as the same characters: `form` is "markup" (character references, &#x3b1;),
# "style" (CSS escapes, \3b1 and the space that ends one) or "json" (\u03b1, and a surrogate pair
# beyond U+FFFF). The script is escaped by esbuild, which knows its syntax.
function(escape_beyond_ascii out form file text)
  foreach(code 128 191 192 223 224 239 240 244)
    string(ASCII ${code} x${code})
  endforeach()
  # A UTF-8 sequence is never part of another, so each distinct character is replaced on its own.
  set(follow "[${x128}-${x191}]")
  string(REGEX MATCHALL "[${x192}-${x223}]${follow}|[${x224}-${x239}]${follow}${follow}|[${x240}-${x244}]${follow}${follow}${follow}"
         characters "${text}")
  if(characters)
    list(REMOVE_DUPLICATES characters)
  endif()
  foreach(character IN LISTS characters)
    string(HEX "${character}" hex)
    string(SUBSTRING "${hex}" 0 2 lead)
    string(LENGTH "${hex}" length)
    # The lead byte's bits: 5 of two bytes, 4 of three, 3 of four; then 6 from each that follows.
    math(EXPR code "0x${lead} & (0x7F >> (${length} / 2))")
    foreach(at RANGE 2 ${length} 2)
      if(at LESS length)
        string(SUBSTRING "${hex}" ${at} 2 byte)
        math(EXPR code "(${code} << 6) | (0x${byte} & 0x3F)")
      endif()
    endforeach()
    if(form STREQUAL "json")
      set(units ${code})
      if(code GREATER 0xFFFF)
        math(EXPR high "0xD800 + ((${code} - 0x10000) >> 10)")
        math(EXPR low "0xDC00 + ((${code} - 0x10000) & 0x3FF)")
        set(units ${high} ${low})
      endif()
      set(escape "")
      foreach(unit IN LISTS units)
        math(EXPR digits "0x10000 + ${unit}" OUTPUT_FORMAT HEXADECIMAL)  # 0x1hhhh: four digits
        string(SUBSTRING "${digits}" 3 4 digits)
        string(APPEND escape "\\u${digits}")
      endforeach()
    else()
      math(EXPR digits "${code}" OUTPUT_FORMAT HEXADECIMAL)
      string(SUBSTRING "${digits}" 2 -1 digits)
      if(form STREQUAL "markup")
        set(escape "&#x${digits};")
      else()
        set(escape "\\${digits} ")
      endif()
    endif()
    string(REPLACE "${character}" "${escape}" text "${text}")
  endforeach()
  check_ascii("${file}" "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# What is left beyond ASCII is no UTF-8 (or was never escaped): the join stops there.
function(check_ascii file text)
  string(ASCII 128 first)
  string(ASCII 255 last)
  string(REGEX MATCH "[${first}-${last}]" beyond "${text}")
  if(NOT beyond STREQUAL "")
    string(FIND "${text}" "${beyond}" at)
    message(FATAL_ERROR "${file} has a byte beyond ASCII at byte ${at} that the join cannot escape: "
                        "the page must be ASCII throughout (inline.cmake), write it as an escape")
  endif()
endfunction()

file(READ "${PAGE_DIR}/page.html" page)
# The markup before anything goes into it: page.html holds no style or script of its own, where
# character references would be read as they stand.
escape_beyond_ascii(page markup "${PAGE_DIR}/page.html" "${page}")

file(READ "${PAGE_DIR}/page.css" style)
check_inline(style "${PAGE_DIR}/page.css" "${style}")
escape_beyond_ascii(style style "${PAGE_DIR}/page.css" "${style}")
replace_marker("<!-- style -->" "<style>\n${style}</style>")

# The modules become one function's body, in a classic script: it runs where it stands, before the
# program's script, which reads the Module that start.js sets up (a module script would run only
# after it). Its names stay its own; its characters beyond ASCII are escaped (\u...).
if(NOT EXISTS "${ESBUILD}")
  message(FATAL_ERROR "no ${ESBUILD}: the page's tools are installed from package-lock.json by "
                      "npm ci in the checkout's root (ensure_page_tools in scripts/web-packages.sh)")
endif()
# Run in page/, whose paths the bundle names in its comments: the same wherever the checkout lies.
execute_process(COMMAND "${ESBUILD}" start.js --bundle --format=iife --charset=ascii
                        "--banner:js=\"use strict\";" --log-level=warning
                WORKING_DIRECTORY "${PAGE_DIR}" OUTPUT_VARIABLE code RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "esbuild could not bundle ${PAGE_DIR}/start.js (exit status ${status})")
endif()
check_inline(script "the bundle of ${PAGE_DIR}/start.js" "${code}")
check_ascii("the bundle of ${PAGE_DIR}/start.js" "${code}")
# esbuild heads each module it takes with a comment of its path: one that nothing imports would be
# left out without a word.
include("${PAGE_DIR}/modules.cmake")
foreach(module IN LISTS page_modules)
  string(FIND "${code}" "// ${module}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE_DIR}/${module} is not in the page's script: start.js does not reach it")
  endif()
endforeach()
# The encoder defines one name of the page, reflectanceQrEncoder, when qr.js runs it. A page
# without one (the join's test fixtures) has none.
if(DEFINED page_encoder_module)
  execute_process(COMMAND "${ESBUILD}" "${page_encoder_module}" --bundle --minify --format=iife
                          --global-name=reflectanceQrEncoder --charset=ascii --log-level=warning
                  WORKING_DIRECTORY "${PAGE_DIR}" OUTPUT_VARIABLE encoder RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "esbuild could not bundle ${PAGE_DIR}/${page_encoder_module} (exit status ${status})")
  endif()
  check_inline(script "the bundle of ${PAGE_DIR}/${page_encoder_module}" "${encoder}")
  check_ascii("the bundle of ${PAGE_DIR}/${page_encoder_module}" "${encoder}")
  replace_marker("<!-- encoder -->" "<script type=\"text/plain\" id=\"qr-encoder\">${encoder}</script>")
endif()
if(EXTRA)
  file(READ "${EXTRA}" text)
  check_inline(script "${EXTRA}" "${text}")
  check_ascii("${EXTRA}" "${text}")
  string(APPEND code "${text}")
endif()
replace_marker("<!-- script -->" "<script>\n${code}</script>")

file(READ "${TEXTS}" texts)
check_inline(script "${TEXTS}" "${texts}")
escape_beyond_ascii(escaped_texts json "${TEXTS}" "${texts}")
replace_marker("<!-- texts -->" "<script type=\"application/json\" id=\"page-texts\">${escaped_texts}</script>")
# The title the page opens with, in its first language, until its script sets the page's own.
string(JSON title GET "${texts}" ja title)
escape_beyond_ascii(title markup "${TEXTS}" "${title}")
string(REPLACE "@TITLE@" "${title}" page "${page}")

file(READ "${SCRIPT}" script)
check_inline(script "${SCRIPT}" "${script}")
check_ascii("${SCRIPT}" "${script}")
execute_process(COMMAND base64 -w 0 "${WASM}" OUTPUT_VARIABLE wasm OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR wasm STREQUAL "")
  message(FATAL_ERROR "cannot encode ${WASM} as Base64 (base64 -w 0 exited with ${status})")
endif()
# In a comment, which the parser reads faster than a script's text (about 2 ms less for these
# 900 kB on two cores); Base64 has no "-", so nothing in it can end the comment early. The
# program's script follows with nothing between: the comment is the node before it.
replace_marker("<!-- program -->" "<!--${wasm}--><script id=\"program\">\n${script}\n</script>")

string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@EMSCRIPTEN_VERSION@" "${EMSCRIPTEN_VERSION}" page "${page}")
file(WRITE "${OUT}" "${page}")
