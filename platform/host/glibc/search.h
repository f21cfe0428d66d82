// SPDX-License-Identifier: MIT
// glibc's search for a locale's category file, as it makes it, and what it meets: whether a
// locale that glibc refused is there all the same. glibc says ENOENT, "not installed", as
// well for a locale it could not load (a damaged or unreadable file, a damaged archive,
// memory that ran out while it looked), so only the files can tell the two apart.
#ifndef GLIBC_SEARCH_H
#define GLIBC_SEARCH_H

#include <cstdint>

#include "platform/host/glibc/found.h"

// Whether glibc takes `name` as a locale name at all: at most 255 bytes, no ".." as a part of
// a path, and a '/' only where the name starts with one. It refuses any other with EINVAL
// before it looks for anything.
bool locale_name_valid(const char *name);

struct glibc_finding {
  found met;       // no_memory when memory ran out for the look itself
  uint64_t mapped; // the size of the largest file that glibc maps of what it met
};

// What glibc meets, looking for the category `category` (the name of its file, "LC_TIME") of
// the valid locale name `name`: under the name and under the alias that the alias file gives
// for it, a live record of the system's archive (read only while LOCPATH is unset or empty);
// then, under every name that it tries for the alias or else the name, a file or a folder of
// the locale in the folders. "C" and "POSIX" are glibc's own, and always there.
glibc_finding glibc_search(const char *name, const char *category);

#endif
