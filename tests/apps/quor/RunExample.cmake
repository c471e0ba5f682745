# cmake -DQUOR=quor -DEXAMPLES=DIR -DDIR=OUT "-DRUNS=a.txt;states/b.txt;c.txt" -P RunExample.cmake
# A fresh data folder under OUT, then one headless run per script, in order, in OUT (screenshots,
# dumps and a failure's picture land there; shared files in OUT/shared). Fails at the first run
# that does not pass.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
foreach(run IN LISTS RUNS)
  message(STATUS "quor --headless --script ${run}")
  execute_process(
    COMMAND "${QUOR}" --headless --script "${EXAMPLES}/${run}" --data-dir "${DIR}/data"
            --script-out "${DIR}" --share-dir "${DIR}/shared"
    WORKING_DIRECTORY "${DIR}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${run} failed (status ${status})")
  endif()
endforeach()
