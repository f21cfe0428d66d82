// SPDX-License-Identifier: MIT
// The folders of compiled locales: every folder of LOCPATH, then the system's.
#ifndef GLIBC_FOLDERS_H
#define GLIBC_FOLDERS_H

#include <cstddef>
#include <cstdint>

#include "platform/host/glibc/found.h"

// Whether a folder holds the file of `category` ("LC_TIME") under any of the `count` names
// of `candidates` (each ended by a zero), in every folder of `locpath` (null when unset) and
// then the system's. A file counts whatever it holds, a dangling link too, as does a folder
// of the locale that lacks the file. glibc drops LOCPATH's empty elements but a last one,
// which puts the name after the root. `largest` is raised to the size of the largest file
// met: what glibc maps.
found folders_hold(const char *candidates, size_t count, const char *locpath, const char *category,
                   uint64_t &largest);

#endif
