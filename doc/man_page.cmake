# SPDX-License-Identifier: MIT
# The man page, written when the project is configured: the template (whose tables are kept
# in it, see refresh_tables.cmake) with the version and the date. The date is the release's,
# from NEWS.md, or SOURCE_DATE_EPOCH's where the builder sets it: never the day of the build,
# so that two builds give the same page.
function(write_man_page template output)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    string(TIMESTAMP MAN_DATE "%Y-%m-%d" UTC)
  else()
    file(STRINGS ${PROJECT_SOURCE_DIR}/NEWS.md release REGEX "^## ${PROJECT_VERSION} \\(" LIMIT_COUNT 1)
    string(REGEX MATCH "[0-9]+-[0-9]+-[0-9]+" MAN_DATE "${release}")
    if(NOT MAN_DATE)
      message(FATAL_ERROR "NEWS.md has no entry \"## ${PROJECT_VERSION} (YYYY-MM-DD)\" for this version")
    endif()
  endif()
  configure_file(${template} ${output} @ONLY)
endfunction()
