# Writes the man page: the template with the item table that item_table prints.
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${ITEM_TABLE} man OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "item_table failed")
endif()
file(READ ${TEMPLATE} page)
string(REPLACE "@ITEM_TABLE@" "${table}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
