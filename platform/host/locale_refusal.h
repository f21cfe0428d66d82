// SPDX-License-Identifier: MIT
// Why the C library refused to create a locale, as a return code.
#ifndef LOCALE_REFUSAL_H
#define LOCALE_REFUSAL_H

// The code for the host's refusal of the locale `name` (the empty name: the one that the
// environment selects for each category), errno being `error` after the refused newlocale:
// - a lack of memory or of descriptors, when that is what the host said, or a lack of memory
//   when the address space is short (host_error.h);
// - else the cause that glibc met at the category where it stopped, the first in its order of
//   loading that does not load alone: ULS_BADLOCALENAME for a name that glibc does not take
//   as a name, ULS_LOADFAILED where it met something that it would read (locale_files.h),
//   ULS_NOTINSTALLED where it met nothing.
// glibc refuses a locale that it failed to load again later without setting errno: then the
// cause is the one given the first time for that name, if it is still kept.
int locale_refusal(const char *name, int error);

#endif
