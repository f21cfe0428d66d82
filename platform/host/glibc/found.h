// SPDX-License-Identifier: MIT
// What a place that glibc looks in holds for a locale.
#ifndef GLIBC_FOUND_H
#define GLIBC_FOUND_H

#include <cerrno>

// A place that cannot be looked at may hold it, so it counts as there (yes), unless the look
// itself ran out of memory.
enum class found { no, yes, no_memory };

// What a failed look-up tells: nothing is there for a missing file or folder, a path too long
// to open or one through a loop of links, as glibc could read nothing there either.
inline found absent_unless(int error) {
  return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == ELOOP ? found::no
                                                                                        : found::yes;
}

#endif
