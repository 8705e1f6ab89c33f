# The project's settings for one of its targets: one set of warnings, -Werror where the build
# asks for it (CI), and the hardening and sanitizer interface targets. Every target of the
# project goes through this function.
function(reflectance_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wcast-qual -Wold-style-cast
    -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion -Wformat=2)
  if(REFLECTANCE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_link_libraries(${target} PRIVATE reflectance_hardening reflectance_sanitizers)
endfunction()

# reflectance_library(<name> STATIC|OBJECT <sources...> [INCLUDE <dirs...>] [LINK <targets...>]):
# a library of the project with the settings above; its INCLUDE folders and LINK targets are
# public, so that what links it gets them too.
function(reflectance_library name type)
  cmake_parse_arguments(L "" "" "INCLUDE;LINK" ${ARGN})
  add_library(${name} ${type} ${L_UNPARSED_ARGUMENTS})
  reflectance_warnings(${name})
  target_include_directories(${name} PUBLIC ${L_INCLUDE})
  target_link_libraries(${name} PUBLIC ${L_LINK})
endfunction()
