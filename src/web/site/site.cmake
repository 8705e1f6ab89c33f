# Writes the static site, a folder that any static host serves as it is, at any path:
#   index.html             the page, with the links to the manifest and icons in its head
#   manifest.webmanifest   the name, icons and colours that a browser installs it with
#   icons/                 the icons (icons/README.md)
#   sw.js                  the service worker (sw.js here), its version and files with their
#                          SHA-256 filled in (worker.cmake)
# cmake -DPAGE=<reflectance.html> -DSITE_DIR=<src/web/site> -DOUT=<build-web/site> -DVERSION= -P site.cmake
cmake_minimum_required(VERSION 3.25)

foreach(name PAGE SITE_DIR OUT VERSION)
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
file(COPY "${SITE_DIR}/manifest.webmanifest" DESTINATION "${OUT}")
file(COPY ${SITE_DIR}/icons/ DESTINATION "${OUT}/icons" FILES_MATCHING PATTERN "*.png")

include("${CMAKE_CURRENT_LIST_DIR}/worker.cmake")
