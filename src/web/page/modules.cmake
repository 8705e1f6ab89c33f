# The page's script: these modules of page/, each importing what it uses of the others. start.js,
# the entry, imports those it starts the page with; inline.cmake bundles it with everything it
# reaches into one script. Each module only defines its names and wires its own listeners, and
# start.js, evaluated last, starts the page. Listed here for the build, which rebuilds the page
# when one changes.
set(page_modules
  texts.js      # every text in both languages, from the C++ table in the page
  program.js    # $, the program's life, its state as the page reads it
  link.js       # the link's fragment
  language.js   # the language, say()
  chart.js      # the canvas, its size, full screen, geometry and palette
  readings.js   # the state and readouts, the chart's description
  controls.js   # keys, buttons, marks, the n field
  lesson.js     # the view and any two media
  films.js      # the stack of thin films, its presets and slider
  probe.js      # the probe's slider and pointer
  rays.js       # the ray picture beside the chart
  bench.js      # a logger's runs and the fit's options
  film_scan.js  # a spectrometer's spectrum and the thickness fit
  data.js       # measurements, fit, kept file, sheet
  downloads.js  # PNG and CSV
  site.js       # the site's service worker and its notice
  qr.js         # the link as a QR code, on the screen and on paper
  start.js)     # the start, and the program's callbacks
# Bundled on its own, inert in the page until qr.js runs it: the QR code encoder.
set(page_encoder_module qr_encoder.js)
