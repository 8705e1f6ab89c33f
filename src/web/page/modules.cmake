# The page's script: these files of page/, in this order, joined into the body of one function
# (inline.cmake), whose scope they share. Each only defines its names and wires its own
# listeners; the last starts the page, so every name is defined before anything calls it.
set(page_modules
  texts.js      # every text in both languages
  program.js    # $, the program's life, its state as the page reads it
  link.js       # the link's fragment
  language.js   # the language, say()
  chart.js      # the canvas, its size, full screen, geometry and palette
  readings.js   # the state and readouts, the chart's description
  controls.js   # keys, buttons, marks, the n field
  lesson.js     # the view and any two media
  probe.js      # the probe's slider and pointer
  data.js       # measurements, fit, kept file, sheet
  downloads.js  # PNG and CSV
  site.js       # the site's service worker and its notice
  start.js)     # the start, and the program's callbacks
