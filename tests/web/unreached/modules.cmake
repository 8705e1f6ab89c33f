# A page whose list names a module that start.js does not import (tests/web/CMakeLists.txt).
set(page_modules
  said.js       # imported by start.js
  lost.js       # imported by nothing
  start.js)
