# cmake -DPROGRAM=quorvel -DIN=quorvel.1 -DOUT=FILE -P manual_kinds.cmake: the
# manual with the table of kinds as `quorvel formats` lists it, its dashes
# escaped, in place of the mark that holds its place in the source.
set(mark ".\\\" KINDS: the table of kinds, put here by the build from 'quorvel formats'\n")
execute_process(COMMAND ${PROGRAM} formats OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} formats: ${status}")
endif()
string(REPLACE "-" "\\-" listing "${listing}")
file(READ ${IN} page)
string(FIND "${page}" "${mark}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${IN} has no mark of the table of kinds")
endif()
string(REPLACE "${mark}" "${listing}" page "${page}")
file(WRITE ${OUT}.new "${page}")
file(RENAME ${OUT}.new ${OUT})
