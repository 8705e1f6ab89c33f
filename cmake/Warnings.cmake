# One set of warnings for every target of the project; -Werror where the build asks for it (CI).
function(reflectance_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wcast-qual -Wold-style-cast
    -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion -Wformat=2)
  if(REFLECTANCE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
