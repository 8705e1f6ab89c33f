# Brings the page, the site beside it (site/) and the lab's tests compiled as the page is up to
# date before the browser tests open them, so that they never test a page older than its sources:
# cmake -DPAGE=<build-web/reflectance.html> -P build_page.cmake. Without a web build beside the
# page there is nothing to bring up to date, and the tests say so.
get_filename_component(dir "${PAGE}" DIRECTORY)
if(NOT EXISTS "${dir}/CMakeCache.txt")
  message("no web build in ${dir}: the browser tests open the page as it is, if there is one")
  return()
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${dir}" --target reflectance_page reflectance_site wasm_test_layer_reflectance
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building ${PAGE}, the site and the tests beside it failed")
endif()
