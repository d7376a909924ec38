# cmake -DIN=FILE -DOUT=FILE.gz -P compress_doc.cmake: FILE compressed as
# Debian keeps documentation (gzip -9n: no name or time inside, so that the
# same file always gives the same bytes).
execute_process(COMMAND gzip -9n -c ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "gzip ${IN}: ${status}")
endif()
