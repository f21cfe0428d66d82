# Writes the man page: the template with the item and code tables that the tables program
# prints.
cmake_minimum_required(VERSION 3.20)
foreach(table items codes)
  execute_process(COMMAND ${TABLES} ${table} man OUTPUT_VARIABLE ${table} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "tables ${table} failed")
  endif()
endforeach()
file(READ ${TEMPLATE} page)
string(REPLACE "@ITEM_TABLE@" "${items}" page "${page}")
string(REPLACE "@CODE_TABLE@" "${codes}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
