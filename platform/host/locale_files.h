// SPDX-License-Identifier: MIT
// Whether a locale that the C library refused is there all the same. glibc says ENOENT, "not
// installed", as well for a locale it could not load: a damaged or unreadable file, a damaged
// archive, or memory that ran out while it looked for the locale. Only the files can tell the
// two apart.
#ifndef LOCALE_FILES_H
#define LOCALE_FILES_H

#include <cstdint>

// Whether glibc, looking for the category `category` (the name of its file, "LC_TIME") of the
// locale `name`, meets anything that it would read: under any name that it tries for it (the
// alias that locale.alias gives, and every less specific name), in any folder of LOCPATH or
// in the system's folder of compiled locales, or a live record of the system's locale archive
// (which glibc reads only while LOCPATH is unset or empty). A file counts whatever it holds, as
// does a folder of the locale that lacks the category's file. A place that cannot be looked at
// (a folder that cannot be searched, an archive that cannot be read or whose name table is
// damaged) may hold it, so it counts as there. ULS_LOADFAILED when it meets something,
// ULS_NOTINSTALLED when nothing, ULS_NOMEMORY when memory ran out for the look itself.
// `largest` is the size of the largest of the category's files met in the folders, or of the
// archive where it lists the locale: what glibc maps.
int locale_files(const char *name, const char *category, uint64_t &largest);

#endif
