# Every example script of apps/quor/examples as its own test (QuorExample.NAME), run as the README
# gives it: quor --headless --script, one run after another on a fresh data folder, from tour.txt's
# first launch through the state scripts of examples/states/ to the example itself.
set(quor_examples "${PROJECT_SOURCE_DIR}/apps/quor/examples")
file(GLOB quor_example_files CONFIGURE_DEPENDS "${quor_examples}/*.txt")

# The runs before an example, after tour.txt; by default states/NAME.txt.
set(quor_example_before_returning "")
set(quor_example_before_maintenance "")
set(quor_example_before_profile states/finished.txt)
set(quor_example_before_finishing states/finished.txt)
set(quor_example_before_panels states/editor.txt)

foreach(file IN LISTS quor_example_files)
  get_filename_component(name "${file}" NAME_WE)
  if(name STREQUAL "tour")
    set(runs tour.txt)
  elseif(DEFINED quor_example_before_${name})
    set(runs tour.txt ${quor_example_before_${name}} ${name}.txt)
  elseif(EXISTS "${quor_examples}/states/${name}.txt")
    set(runs tour.txt states/${name}.txt ${name}.txt)
  else()
    message(SEND_ERROR "the example ${name}.txt names no state: add examples/states/${name}.txt or a line above")
    continue()
  endif()
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/examples/${name}")
  add_test(NAME QuorExample.${name}
    COMMAND ${CMAKE_COMMAND} -DQUOR=$<TARGET_FILE:quor> -DEXAMPLES=${quor_examples} -DDIR=${dir}
            "-DRUNS=${runs}" -P "${CMAKE_CURRENT_SOURCE_DIR}/RunExample.cmake")
  set_tests_properties(QuorExample.${name} PROPERTIES LABELS "integration;example" TIMEOUT 900
    ENVIRONMENT "${lsan};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endforeach()
