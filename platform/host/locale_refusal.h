// SPDX-License-Identifier: MIT
// Why the C library refused to create a locale, as a return code.
#ifndef LOCALE_REFUSAL_H
#define LOCALE_REFUSAL_H

#include <cstdint>

// The code for the host's refusal of the locale `name` (the empty name: the one that the
// environment selects for each category), errno being `error` after the refused newlocale:
// - ULS_BADLOCALENAME for a name that glibc does not take as a name;
// - a lack of memory or of descriptors, when that is what the host said, when the
//   descriptors are short, or when no room is left to map a file that glibc maps
//   (shortage.h);
// - else what glibc's search met (glibc/search.h) at the category where it stopped, the
//   first in its order of loading that does not load alone.
// A category file that glibc refuses as one it failed to load before (glibc/releases.h) has
// the cause given the first time for that category's name under the same LOCPATH, if it is
// still kept. A lack is never kept: once it has passed, what is there tells the cause.
int locale_refusal(const char *name, int error);

// A hash of what selects the locale and where glibc looks for it: the variables LC_*, LANG
// and LOCPATH.
uint64_t selecting_environment();

#endif
