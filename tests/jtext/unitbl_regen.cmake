# Runs the code table generator into OUTPUT and compares the result with COMMITTED byte for byte.
# The recorded glibc version is the one line allowed to differ, when the running C library's does.
# Usage: cmake -DGENERATOR=<gen_unitbl> -DOUTPUT=<file> -DCOMMITTED=<unitbl.cpp> -P unitbl_regen.cmake

foreach(var GENERATOR OUTPUT COMMITTED)
  if(NOT ${var})
    message(FATAL_ERROR "unitbl_regen.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE "${OUTPUT}")
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
execute_process(COMMAND "${GENERATOR}" "${OUTPUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gen_unitbl failed (${rc}): it needs the C library's iconv CP932 converter "
                      "and must reproduce the check values; see its messages above.")
endif()

file(READ "${OUTPUT}" generated)
file(READ "${COMMITTED}" committed)
if(generated STREQUAL committed)
  return()
endif()

set(version_line "// glibc version: [^\n]*\n")
string(REGEX MATCH "${version_line}" generated_version "${generated}")
string(REGEX MATCH "${version_line}" committed_version "${committed}")
if(NOT generated_version STREQUAL committed_version)
  string(STRIP "${generated_version}" running)
  string(STRIP "${committed_version}" recorded)
  message(NOTICE "The running C library differs from the one the committed table records "
                 "(running: '${running}', committed: '${recorded}'); comparing all but that line.")
  string(REGEX REPLACE "${version_line}" "" generated "${generated}")
  string(REGEX REPLACE "${version_line}" "" committed "${committed}")
  if(generated STREQUAL committed)
    return()
  endif()
endif()

find_program(DIFF diff)
if(DIFF)
  execute_process(COMMAND "${DIFF}" -u "${COMMITTED}" "${OUTPUT}" OUTPUT_VARIABLE delta)
  string(SUBSTRING "${delta}" 0 4000 delta)
  message(NOTICE "${delta}")
endif()
message(FATAL_ERROR "The regenerated code table ${OUTPUT} differs from the committed "
                    "${COMMITTED}. Either the committed table was edited by hand or the C library's "
                    "CP932 converter changed; run the regen-unitbl target and review the difference.")
