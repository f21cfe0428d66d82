// SPDX-License-Identifier: MIT
// A lack of memory or of descriptors: the failures that may pass, told from what the host
// said or, where it said something else, by a probe.
#ifndef SHORTAGE_H
#define SHORTAGE_H

#include <cstdint>

#include "platform/ulserrno.h"

// ULS_NOMEMORY for ENOMEM, ULS_NORESOURCE for EMFILE and ENFILE, else ULS_SUCCESS.
int lack_of(int error);

// Whether `code` names a lack of memory or of descriptors.
inline bool shortage(int code) { return code == ULS_NOMEMORY || code == ULS_NORESOURCE; }

// Whether the address space lacks room for one more mapping of the size of the largest
// converter module with its library (glibc/releases.h): glibc reports a module that it could
// not map for a lack of memory as absent, and only a probe tells the two apart.
bool memory_short();

// Whether a mapping of `size` bytes, as glibc makes of a locale file, fails now for a lack of
// address space that may pass: the file is no larger than the process's limit on its address
// space. A file larger than that, or than any address space, never fits, and is no shortage.
bool mapping_short(uint64_t size);

// Whether the process can open no more files: glibc may report a file that it could not open
// for a lack of descriptors as absent (glibc/releases.h).
bool descriptors_short();

#endif
