# SPDX-License-Identifier: MIT
# Locales for the tests, compiled from the host's locale sources and the fixtures.
#
# Run as a script (cmake -P tests/locales.cmake), it prints every locale of glibc's SUPPORTED
# list as "source charmap name", for tests/compare_every_locale.sh.

set(supported_list /usr/share/i18n/SUPPORTED)

# The name that selects the locale compiled from `source` with `charmap`: the codeset stands
# before a modifier (sr_RS@latin in UTF-8 is sr_RS.UTF-8@latin).
function(locale_name source charmap out)
  get_filename_component(name ${source} NAME)
  string(FIND "${name}" "@" at)
  if(at LESS 0)
    set(${out} ${name}.${charmap} PARENT_SCOPE)
  else()
    string(SUBSTRING "${name}" 0 ${at} base)
    string(SUBSTRING "${name}" ${at} -1 modifier)
    set(${out} ${base}.${charmap}${modifier} PARENT_SCOPE)
  endif()
endfunction()

# The source, the charmap and the name of the locale that `entry` ("source charmap") makes.
function(locale_fields entry source_out charmap_out name_out)
  separate_arguments(entry)
  list(GET entry 0 source)
  list(GET entry 1 charmap)
  locale_name(${source} ${charmap} name)
  set(${source_out} ${source} PARENT_SCOPE)
  set(${charmap_out} ${charmap} PARENT_SCOPE)
  set(${name_out} ${name} PARENT_SCOPE)
endfunction()

# Every locale of SUPPORTED as "source charmap": the source is the name without its codeset.
function(supported_locales out)
  if(NOT EXISTS ${supported_list})
    message(FATAL_ERROR "The tests need glibc's locale sources, which were not found: install them (Debian: locales)")
  endif()
  file(STRINGS ${supported_list} lines)
  set(locales)
  foreach(line ${lines})
    string(REPLACE " " ";" fields "${line}")
    list(GET fields 0 name)
    list(GET fields 1 charmap)
    string(REGEX REPLACE "\\.[^@]*" "" source "${name}")
    list(APPEND locales "${source} ${charmap}")
  endforeach()
  set(${out} ${locales} PARENT_SCOPE)
endfunction()

# Compiles each "source charmap" of the list `sources` into `folder`, each locale by a command
# of its own that depends on its own source alone, and adds the target `target` for all.
function(compile_locales target folder sources)
  set(outputs)
  foreach(entry ${sources})
    locale_fields("${entry}" source charmap name)
    if(IS_ABSOLUTE ${source})
      set(depends ${source})
    else()
      set(depends /usr/share/i18n/locales/${source})
    endif()
    set(out ${folder}/${name})
    add_custom_command(OUTPUT ${out}/LC_CTYPE
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/compile_locale.sh ${source} ${charmap} ${out}
      DEPENDS ${depends}
      COMMENT "Compiling locale ${name}")
    list(APPEND outputs ${out}/LC_CTYPE)
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  supported_locales(every)
  foreach(entry ${every})
    locale_fields("${entry}" source charmap name)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${source} ${charmap} ${name}")
  endforeach()
endif()
