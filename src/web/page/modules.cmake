# The page's script: these files of page/, in this order, joined into the body of one function
# (inline.cmake), whose scope they share. Each only defines its names and wires its own
# listeners; the last starts the page, so every name is defined before anything calls it.
set(page_modules
  texts.js
  page.js)
