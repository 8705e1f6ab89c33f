# Writes the static site, a folder that any static host serves as it is, at any path:
#   index.html             the page, with the links to the manifest and icons in its head
#   manifest.webmanifest   the name, icons and colours that a browser installs it with, its names
#                          the page's title as the page's texts (TEXTS) have it
#   icons/                 the icons (icons/README.md)
#   sw.js                  the service worker (sw.js here), its version and files with their
#                          SHA-256 filled in (worker.cmake)
# cmake -DPAGE=<reflectance.html> -DTEXTS=<page_texts.json> -DSITE_DIR=<src/web/site> -DOUT=<build-web/site>
#       -DVERSION= -P site.cmake
cmake_minimum_required(VERSION 3.25)

foreach(name PAGE TEXTS SITE_DIR OUT VERSION)
  if(NOT ${name})
    message(FATAL_ERROR "site.cmake needs -D${name}=")
  endif()
endforeach()

# Only the site's index links the manifest and registers the service worker (page/site.js): the
# single page, opened from disk, asks for nothing beside itself.
file(READ "${PAGE}" page)
string(FIND "${page}" "<title>" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no <title>")
endif()
string(SUBSTRING "${page}" 0 ${at} head)
string(SUBSTRING "${page}" ${at} -1 rest)
set(links [[<link rel="manifest" href="manifest.webmanifest">
<meta name="theme-color" content="#202020">
<link rel="icon" type="image/png" sizes="192x192" href="icons/reflectance-192.png">
<link rel="apple-touch-icon" href="icons/reflectance-maskable-192.png">
]])

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/icons")
file(WRITE "${OUT}/index.html" "${head}${links}${rest}")
# The manifest's names from the page's title: the name is the Japanese title and the English one
# before its parenthesis, the short name the Japanese before it.
file(READ "${TEXTS}" texts)
foreach(lang ja en)
  string(JSON title_${lang} GET "${texts}" ${lang} title)
  string(FIND "${title_${lang}}" " (" cut)
  string(REGEX MATCH "[\\\"]" unsafe "${title_${lang}}")
  if(cut EQUAL -1 OR unsafe)
    message(FATAL_ERROR "the ${lang} title '${title_${lang}}' has no ' (' to shorten it at, or a quote or backslash")
  endif()
  string(SUBSTRING "${title_${lang}}" 0 ${cut} short_${lang})
endforeach()
file(READ "${SITE_DIR}/manifest.webmanifest.in" manifest)
string(REPLACE "@NAME@" "${title_ja} — ${short_en}" manifest "${manifest}")
string(REPLACE "@SHORT_NAME@" "${short_ja}" manifest "${manifest}")
file(WRITE "${OUT}/manifest.webmanifest" "${manifest}")
file(COPY ${SITE_DIR}/icons/ DESTINATION "${OUT}/icons" FILES_MATCHING PATTERN "*.png")

include("${CMAKE_CURRENT_LIST_DIR}/worker.cmake")
