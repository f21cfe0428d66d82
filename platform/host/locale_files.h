// Whether a locale that the C library refused is there all the same. glibc says ENOENT, "not
// installed", as well for a locale it could not load: a damaged or unreadable file, or memory
// that ran out while it looked for the locale. Only the files can tell the two apart.
#ifndef LOCALE_FILES_H
#define LOCALE_FILES_H

// Tells whether every category that a locale object loads has its file, in a folder of
// LOCPATH or in the system's folder of compiled locales, for the locale that `name` names,
// or, for the empty name, that the environment selects for that category. A locale that only
// the system's locale archive holds is not seen.
bool locale_files_present(const char *name);

#endif
