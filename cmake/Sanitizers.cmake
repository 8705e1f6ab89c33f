# REFLECTANCE_SANITIZE: a comma-separated list of sanitizers (e.g. "address,undefined") that every
# target of the project is compiled and linked with, through the interface target
# reflectance_sanitizers that reflectance_warnings() links. REFLECTANCE_FUZZ adds libFuzzer's
# coverage instrumentation (fuzzer-no-link) to all code; the fuzz targets add its main at the link.
set(REFLECTANCE_SANITIZE "" CACHE STRING "Sanitizers for every target, e.g. address,undefined")

add_library(reflectance_sanitizers INTERFACE)

set(_reflectance_sanitizers "${REFLECTANCE_SANITIZE}")
if(REFLECTANCE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "REFLECTANCE_FUZZ needs clang with libFuzzer: configure with "
                        "`cmake --preset fuzz`")
  endif()
  if(_reflectance_sanitizers)
    set(_reflectance_sanitizers "fuzzer-no-link,${_reflectance_sanitizers}")
  else()
    set(_reflectance_sanitizers "fuzzer-no-link")
  endif()
endif()

if(_reflectance_sanitizers)
  target_compile_options(reflectance_sanitizers INTERFACE
    -fsanitize=${_reflectance_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(reflectance_sanitizers INTERFACE -fsanitize=${_reflectance_sanitizers})
endif()
