# Writes what a command prints to a file, whole or not at all: the
# standalone page, divtrace's page of 100 / 7.  COMMAND is the command
# line with "|" between its words (the cross build's emulator first).
#
#   cmake -DOUTPUT=divisions.html -DCOMMAND="divtrace|--format|html|100|7" -P page_file.cmake
string(REPLACE "|" ";" COMMAND "${COMMAND}")
execute_process(COMMAND ${COMMAND} OUTPUT_FILE "${OUTPUT}.part"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}.part")
  message(FATAL_ERROR "${COMMAND} ended with ${status}")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
