# A page with characters beyond ASCII in each of its parts (tests/web/CMakeLists.txt).
set(page_modules
  start.js)
