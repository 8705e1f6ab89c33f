# cmake --install: the program in bin/ and its desktop entry in share/applications, under
# CMAKE_INSTALL_PREFIX (/usr/local unless --prefix says otherwise).
include(GNUInstallDirs)

install(TARGETS reflectance RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/dist/reflectance.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The companion export program, where the build has it.
if(TARGET reflectance-export)
  install(TARGETS reflectance-export RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
