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
