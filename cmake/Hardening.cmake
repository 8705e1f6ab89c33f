# Hardened code generation, as Debian builds its packages (dpkg-buildflags, hardening=+all):
# fortified libc calls, a stack protector, stack clash protection, position-independent
# executables and full RELRO, and no format string that a caller could abuse. Applies to every
# target defined after this file is included.
#
# _FORTIFY_SOURCE needs optimisation, so Debug builds go without it; sanitizer and fuzzing builds
# also go without it, since its checked libc variants would run instead of the sanitizer's own
# interceptors. REFLECTANCE_HARDENING=OFF turns the whole set off.
option(REFLECTANCE_HARDENING "Hardened build flags (fortify, stack protector, PIE, full RELRO)" ON)

if(NOT REFLECTANCE_HARDENING)
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

string(TOUPPER "${CMAKE_BUILD_TYPE}" _reflectance_build_type)
set(_reflectance_all_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_reflectance_build_type}}")
if(REFLECTANCE_FUZZ OR _reflectance_all_flags MATCHES "-fsanitize=")
  set(_reflectance_sanitized ON)
else()
  set(_reflectance_sanitized OFF)
endif()

if(NOT _reflectance_sanitized)
  # -U first: a toolchain that already defines the macro would otherwise warn of a redefinition.
  add_compile_options(
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE>"
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>")
endif()

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)

check_cxx_compiler_flag(-fstack-clash-protection REFLECTANCE_HAVE_STACK_CLASH_PROTECTION)
if(REFLECTANCE_HAVE_STACK_CLASH_PROTECTION)
  add_compile_options(-fstack-clash-protection)
endif()

# Sets the -pie link flag for executables along with -fPIE, where the toolchain supports it.
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_link_options(LINKER:-z,relro LINKER:-z,now)
