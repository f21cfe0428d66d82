# SPDX-License-Identifier: MIT
# Writes what the README, the item table's page and the man page share, as the tables program
# prints it, into its blocks there and in the man page's template:
#   cmake --build build --target refresh-tables
# The tests check that both still hold what the program prints.
cmake_minimum_required(VERSION 3.18)

# Replaces what stands between the lines `open` and `close` of `file` with `text`.
function(replace_block file open close text)
  file(READ ${file} content)
  string(FIND "${content}" "${open}\n" begin)
  string(FIND "${content}" "${close}" end)
  if(begin LESS 0 OR end LESS begin)
    message(FATAL_ERROR "${file} has no block ${open}")
  endif()
  string(LENGTH "${open}\n" open_length)
  math(EXPR begin "${begin} + ${open_length}")
  string(SUBSTRING "${content}" 0 ${begin} head)
  string(SUBSTRING "${content}" ${end} -1 tail)
  file(WRITE ${file} "${head}${text}${tail}")
endfunction()

# Each block, and the markdown page that holds it.
set(pages items doc/items.md codes README.md locale README.md troubleshooting README.md)
while(pages)
  list(POP_FRONT pages table page)
  foreach(form markdown man)
    set(argument "")
    if(form STREQUAL man)
      set(argument man)
    endif()
    execute_process(COMMAND ${TABLES} ${table} ${argument} OUTPUT_VARIABLE printed RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "tables ${table} ${argument} failed")
    endif()
    if(form STREQUAL man)
      replace_block(${SOURCE_DIR}/doc/locale-items.1.in ".\\\" <!-- ${table} -->" ".\\\" <!-- /${table} -->"
        "${printed}")
    else()
      replace_block(${SOURCE_DIR}/${page} "<!-- ${table} -->" "<!-- /${table} -->" "${printed}")
    endif()
  endforeach()
endwhile()
