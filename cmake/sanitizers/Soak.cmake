# cmake -DZEDRALLY=<program> -DDATA=<folder> -DFRAMES=<n> -P Soak.cmake
# The bot plays FRAMES frames headless from a fresh data folder; any sanitizer report ends the
# program with an error, which fails this script. The bot's level results are shown.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${ZEDRALLY} --headless --autoplay --frames ${FRAMES} --data-dir ${DATA}
                        --quiet
                RESULT_VARIABLE result)
if(EXISTS ${DATA}/zedrally.log)
  file(STRINGS ${DATA}/zedrally.log results REGEX "Autoplay")
  list(LENGTH results count)
  message(STATUS "${count} bot log lines, the last: ")
  if(count GREATER 0)
    list(GET results -1 last)
    message(STATUS "${last}")
  endif()
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the soak of ${FRAMES} frames ended with ${result}")
endif()
message(STATUS "soak of ${FRAMES} frames passed")
