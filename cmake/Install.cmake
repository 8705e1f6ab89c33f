# cmake --install: under CMAKE_INSTALL_PREFIX (/usr/local unless --prefix says otherwise), the
# programs in bin/, and in share/ the desktop entry, the icons, the manual pages (gzipped as
# Debian does), the AppStream metadata, the licences and changelog in doc/reflectance, and the
# browser edition where one is named.
include(GNUInstallDirs)

install(TARGETS reflectance RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The companion export program, where the build has it.
if(TARGET reflectance-export)
  install(TARGETS reflectance-export RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# A stripped install (cmake --install --strip, and the package) also drops the compiler's .comment
# notes, as Debian's dh_strip does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program reflectance reflectance-export)
      set(path \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
      if(EXISTS \"\${path}\")
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                                \"\${path}\" COMMAND_ERROR_IS_FATAL ANY)
      endif()
    endforeach()
  endif()")

# The browser edition, one HTML page, in share/reflectance/ where the build names it (the package
# preset names build-web/reflectance.html, which scripts/package.sh brings up to date first).
set(REFLECTANCE_INSTALL_WEB_PAGE "" CACHE FILEPATH
    "The browser edition (build-web/reflectance.html) to install as share/reflectance/reflectance.html")
if(REFLECTANCE_INSTALL_WEB_PAGE)
  if(NOT EXISTS "${REFLECTANCE_INSTALL_WEB_PAGE}")
    message(FATAL_ERROR "no browser edition at ${REFLECTANCE_INSTALL_WEB_PAGE} to install: build it first "
                        "(cmake --preset web && cmake --build --preset web), as scripts/package.sh does")
  endif()
  install(FILES "${REFLECTANCE_INSTALL_WEB_PAGE}" DESTINATION ${CMAKE_INSTALL_DATADIR}/reflectance
          RENAME reflectance.html)
  # lintian takes an HTML file outside doc/ for documentation; this one is the program.
  install(FILES ${PROJECT_SOURCE_DIR}/dist/reflectance.lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME reflectance)
endif()

set(_reflectance_dist ${PROJECT_SOURCE_DIR}/dist)
set(_reflectance_out ${PROJECT_BINARY_DIR}/dist)

install(FILES ${_reflectance_dist}/reflectance.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${_reflectance_dist}/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "reflectance.png" PATTERN "reflectance.svg")

# The release record: dist/changelog, in Debian's format. Its newest entry must be the project's
# version; its date is the release date that the AppStream metadata shows.
file(STRINGS ${_reflectance_dist}/changelog _reflectance_changelog_head LIMIT_COUNT 1)
if(NOT _reflectance_changelog_head MATCHES "^reflectance \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "dist/changelog begins with '${_reflectance_changelog_head}', not with an "
                      "entry for version ${PROJECT_VERSION}: add one for the new version")
endif()
file(STRINGS ${_reflectance_dist}/changelog _reflectance_changelog_trailer
     REGEX "^ -- .*>  [A-Z][a-z][a-z], [ 0-9]?[0-9] [A-Z][a-z][a-z] [0-9][0-9][0-9][0-9] " LIMIT_COUNT 1)
if(NOT _reflectance_changelog_trailer MATCHES
   "^ -- (.*>)  [A-Z][a-z][a-z], ([ 0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "dist/changelog: no ' -- Name <address>  Day, DD Mon YYYY ...' line")
endif()
set(REFLECTANCE_CHANGED_BY "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" _reflectance_day)
set(_reflectance_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _reflectance_months "${CMAKE_MATCH_3}" _reflectance_month)
math(EXPR _reflectance_month "${_reflectance_month} + 1")
if(_reflectance_month LESS 10)
  string(PREPEND _reflectance_month 0)
endif()
if(_reflectance_day LESS 10)
  string(PREPEND _reflectance_day 0)
endif()
set(REFLECTANCE_RELEASE_DATE "${CMAKE_MATCH_4}-${_reflectance_month}-${_reflectance_day}")

# AppStream: the component id and the project's home, where the screenshot is published.
set(REFLECTANCE_APPSTREAM_ID "org.example.reflectance")
set(REFLECTANCE_HOMEPAGE "https://reflectance.example.org" CACHE STRING
    "The project's web home: the AppStream homepage and screenshot, the package's Homepage")
configure_file(${_reflectance_dist}/reflectance.metainfo.xml.in
               ${_reflectance_out}/${REFLECTANCE_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${_reflectance_out}/${REFLECTANCE_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages with the project's version, and the changelog, gzipped with -9n as Debian's tools
# do (no name or time stamp in the header, so the same input gives the same bytes).
set(_reflectance_gzipped)
foreach(page reflectance.1 reflectance-export.1)
  configure_file(${_reflectance_dist}/man/${page}.in ${_reflectance_out}/${page} @ONLY)
  list(APPEND _reflectance_gzipped ${page})
endforeach()
configure_file(${_reflectance_dist}/changelog ${_reflectance_out}/changelog COPYONLY)
list(APPEND _reflectance_gzipped changelog)

set(_reflectance_gz_files)
foreach(name ${_reflectance_gzipped})
  add_custom_command(OUTPUT ${_reflectance_out}/${name}.gz
    COMMAND gzip -9nkf ${name}
    DEPENDS ${_reflectance_out}/${name}
    WORKING_DIRECTORY ${_reflectance_out}
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND _reflectance_gz_files ${_reflectance_out}/${name}.gz)
endforeach()
add_custom_target(reflectance_docs ALL DEPENDS ${_reflectance_gz_files})

install(FILES ${_reflectance_out}/reflectance.1.gz ${_reflectance_out}/reflectance-export.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_reflectance_dist}/copyright ${_reflectance_out}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
