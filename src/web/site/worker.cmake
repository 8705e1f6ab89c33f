# Writes the site's service worker, OUT/sw.js, from SITE_DIR/sw.js and the files already in OUT:
# each file's SHA-256, which the worker checks the fetched bytes against before it keeps any, and
# the version, the project's and a hash of those, so that a build with any change to them gives
# a new worker, which replaces the old one's cache on the next visit. site.cmake ends with it; on
# its own it seals a folder whose files were changed after the build, as a new build would.
# cmake -DSITE_DIR=<src/web/site> -DOUT=<build-web/site> -DVERSION= -P worker.cmake
cmake_minimum_required(VERSION 3.25)

foreach(name SITE_DIR OUT VERSION)
  if(NOT ${name})
    message(FATAL_ERROR "worker.cmake needs -D${name}=")
  endif()
endforeach()

file(GLOB icons RELATIVE "${OUT}" "${OUT}/icons/*.png")
list(SORT icons)
set(hashes "")
set(entries "")
foreach(file IN ITEMS index.html manifest.webmanifest ${icons})
  if(NOT EXISTS "${OUT}/${file}")
    message(FATAL_ERROR "worker.cmake: no ${OUT}/${file}")
  endif()
  file(SHA256 "${OUT}/${file}" hash)
  string(APPEND hashes "${hash} ${file}\n")
  list(APPEND entries "[\"${file}\", \"${hash}\"]")
endforeach()
string(SHA256 hash "${hashes}")
string(SUBSTRING "${hash}" 0 12 hash)
set(SITE_VERSION "${VERSION}-${hash}")
list(JOIN entries ",\n             " SITE_FILES)
configure_file("${SITE_DIR}/sw.js" "${OUT}/sw.js" @ONLY)
