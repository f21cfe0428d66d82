# SPDX-License-Identifier: MIT
# Writes the item and code tables, as the tables program prints them from the platform's lists,
# into their blocks in the README and in the man page's template:
#   cmake --build build --target refresh-tables
# The tests check that both still hold what the program prints.
cmake_minimum_required(VERSION 3.20)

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

foreach(table items codes)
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
      replace_block(${SOURCE_DIR}/README.md "<!-- ${table} -->" "<!-- /${table} -->" "${printed}")
    endif()
  endforeach()
endforeach()
