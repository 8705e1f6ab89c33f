# Hardened code generation, as Debian builds its packages (dpkg-buildflags, hardening=+all):
# fortified libc calls, a stack protector, stack clash protection, position-independent
# executables and full RELRO, and no format string that a caller could abuse.
#
# An interface target, reflectance_hardening, that reflectance_warnings() links into every target
# of the project, wherever it is defined. _FORTIFY_SOURCE needs optimisation, so Debug builds go
# without it; sanitizer and fuzzing builds also go without it, since its checked libc variants
# would run instead of the sanitizer's own interceptors. REFLECTANCE_HARDENING=OFF leaves the
# target empty.
option(REFLECTANCE_HARDENING "Hardened build flags (fortify, stack protector, PIE, full RELRO)" ON)

add_library(reflectance_hardening INTERFACE)

if(REFLECTANCE_HARDENING)
  include(CheckCXXCompilerFlag)
  include(CheckPIESupported)

  if(NOT REFLECTANCE_SANITIZE AND NOT REFLECTANCE_FUZZ)
    # -U first: a toolchain that already defines the macro would otherwise warn of a redefinition.
    target_compile_options(reflectance_hardening INTERFACE
      "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE>"
      "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>")
  endif()

  target_compile_options(reflectance_hardening INTERFACE
    -fstack-protector-strong -Wformat -Werror=format-security)

  check_cxx_compiler_flag(-fstack-clash-protection REFLECTANCE_HAVE_STACK_CLASH_PROTECTION)
  if(REFLECTANCE_HAVE_STACK_CLASH_PROTECTION)
    target_compile_options(reflectance_hardening INTERFACE -fstack-clash-protection)
  endif()

  # Position-independent code in every consumer, and -pie at the link of executables.
  check_pie_supported(LANGUAGES CXX)
  set_property(TARGET reflectance_hardening PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)

  target_link_options(reflectance_hardening INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
