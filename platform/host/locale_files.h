// SPDX-License-Identifier: MIT
// Whether a locale that the C library refused is there all the same. glibc says ENOENT, "not
// installed", as well for a locale it could not load: a damaged or unreadable file, a damaged
// archive, or memory that ran out while it looked for the locale. Only the files can tell the
// two apart.
#ifndef LOCALE_FILES_H
#define LOCALE_FILES_H

// Tells whether every category that a locale object loads may be installed for the locale
// that `name` names or, for the empty name, that the environment selects for that category:
// its file is in a folder of LOCPATH or in the system's folder of compiled locales, or the
// system's locale archive lists the locale (glibc reads the archive only while LOCPATH is
// unset or empty). A place that cannot be looked at (a folder that cannot be searched, an
// archive that cannot be read or whose table is damaged) may hold it, so it counts as there.
bool locale_files_present(const char *name);

#endif
