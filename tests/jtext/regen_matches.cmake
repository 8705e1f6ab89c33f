# Whether a regenerated table gives the committed bytes: one rule for every generated table.
#
# A table's header records the version of each input that can change its bytes, one line each:
# the lines that match VERSION_LINES (a regular expression). When the installed inputs' lines differ from
# the committed ones, the committed table may rightly differ: the test is skipped (its output
# starts with "SKIPPED:"), naming the inputs that differ. Otherwise the two files must be equal
# byte for byte, header included.
#
# Usage: cmake [-DGENERATOR=<program>] -DGENERATED=<file> -DCOMMITTED=<file>
#              -DVERSION_LINES=<regex> -DREGEN_TARGET=<target> -P regen_matches.cmake
# With GENERATOR, runs `GENERATOR GENERATED` first.

cmake_minimum_required(VERSION 3.25)

foreach(var GENERATED COMMITTED VERSION_LINES REGEN_TARGET)
  if(NOT ${var})
    message(FATAL_ERROR "regen_matches.cmake needs -D${var}=...")
  endif()
endforeach()

if(GENERATOR)
  file(REMOVE "${GENERATED}")
  get_filename_component(output_dir "${GENERATED}" DIRECTORY)
  file(MAKE_DIRECTORY "${output_dir}")
  execute_process(COMMAND "${GENERATOR}" "${GENERATED}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed (${rc}); see its messages above.")
  endif()
endif()

if(NOT EXISTS "${GENERATED}")
  message(FATAL_ERROR "no regenerated table at ${GENERATED}")
endif()
file(READ "${GENERATED}" generated)
file(READ "${COMMITTED}" committed)

file(STRINGS "${GENERATED}" installed_versions REGEX "${VERSION_LINES}")
file(STRINGS "${COMMITTED}" recorded_versions REGEX "${VERSION_LINES}")
if(NOT recorded_versions)
  message(FATAL_ERROR "${COMMITTED} records no input versions (nothing matches '${VERSION_LINES}')")
endif()
if(NOT installed_versions STREQUAL recorded_versions)
  set(differ "")
  foreach(side installed recorded)
    set(other installed)
    if(side STREQUAL installed)
      set(other recorded)
    endif()
    foreach(line IN LISTS ${side}_versions)
      if(NOT line IN_LIST ${other}_versions)
        string(REGEX REPLACE "^//[ ]*" "" line "${line}")
        string(APPEND differ " ${side} '${line}';")
      endif()
    endforeach()
  endforeach()
  message(NOTICE "SKIPPED: not comparing with ${COMMITTED}, whose bytes may rightly differ with "
                 "other inputs:${differ} run the ${REGEN_TARGET} target to update it.")
  return()
endif()

if(generated STREQUAL committed)
  return()
endif()

find_program(DIFF diff)
if(DIFF)
  execute_process(COMMAND "${DIFF}" -u "${COMMITTED}" "${GENERATED}" OUTPUT_VARIABLE delta)
  string(SUBSTRING "${delta}" 0 4000 delta)
  message(NOTICE "${delta}")
endif()
message(FATAL_ERROR "The regenerated ${GENERATED} differs from the committed ${COMMITTED} with "
                    "the same inputs: either the committed file was edited by hand or the "
                    "generator changed; run the ${REGEN_TARGET} target and review the difference.")
