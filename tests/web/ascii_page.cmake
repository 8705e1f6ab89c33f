# The join writes a page that is ASCII throughout, each character beyond ASCII as the escape of
# the part it is in, which the browser reads back as that character (inline.cmake): the fixture
# ascii/ has such characters, one beyond U+FFFF among them, in its markup, title, style, script
# and texts.
# cmake -DINLINE=<src/web/inline.cmake> -DESBUILD= -DOUT= -P ascii_page.cmake
set(fixture ${CMAKE_CURRENT_LIST_DIR}/ascii)
execute_process(COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${fixture} -DESBUILD=${ESBUILD} -DTEXTS=${fixture}/texts.json
                        -DSCRIPT=${fixture}/program.js -DWASM=${fixture}/program.js -DOUT=${OUT}
                        -DEMSCRIPTEN_VERSION=0 -DVERSION=0 -P ${INLINE}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the join of ${fixture} failed")
endif()
file(READ ${OUT} page)

string(ASCII 128 first)
string(ASCII 255 last)
string(REGEX MATCH "[${first}-${last}].*" beyond "${page}")
if(NOT beyond STREQUAL "")
  string(SUBSTRING "${beyond}" 0 40 beyond)
  message(FATAL_ERROR "a byte beyond ASCII in the page: ${beyond}")
endif()

# What each part says, escaped as that part reads it.
foreach(expected
    # The title from the texts, and the markup, its attributes included: character references.
    "<title>&#x5149;&#x306e;&#x53cd;&#x5c04;&#x7387; &#x1d45b;</title>"
    "aria-label=\"&#x8a00;&#x8a9e; / Language\">&#x65e5;&#x672c;&#x8a9e;</button>"
    "<p>n &#x2212; 1.33, 45&#xb0;, &#x3ba;2 = 0, &#x1d45b;</p>"
    # The style: a CSS escape ended by its space.
    "content: \"\\2192 \";"
    # The texts: JSON's escapes, a surrogate pair for U+1D45B.
    "\"title\":\"\\u5149\\u306e\\u53cd\\u5c04\\u7387 \\ud835\\udc5b\""
    # The script, escaped by esbuild.
    "textContent = \"\\u65E5\\u672C\\u8A9E \\u{1D45B}\"")
  string(FIND "${page}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the page lacks ${expected}")
  endif()
endforeach()
message(STATUS "ascii throughout")
