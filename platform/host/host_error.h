// SPDX-License-Identifier: MIT
// What the host C library's errno values mean as return codes.
#ifndef HOST_ERROR_H
#define HOST_ERROR_H

#include <cstdint>

#include "ulserrno.h"

// The ULS_* code for errno `error` after a failed call of the host C library; ULS_HOSTERROR
// also when the host failed without saying why (errno 0).
int host_error(int error);

// Whether `code` names a lack of memory or of descriptors, which may pass.
inline bool shortage(int code) { return code == ULS_NOMEMORY || code == ULS_NORESOURCE; }

// Whether the process's address space lacks room for one more mapping of the size of the
// largest converter module with its library (glibc's libCNS is 473 KB): glibc reports a
// module or a locale file that it could not map for a lack of memory as absent, and only a
// probe tells the two apart.
bool memory_short();

// Whether a mapping of `size` bytes, as glibc makes of a locale file, fails now for a lack of
// address space that may pass: the file is no larger than the process's limit on its address
// space. A file larger than that, or than any address space, never fits, and is no shortage.
bool mapping_short(uint64_t size);

// Whether the process can open no more files. glibc 2.41 and later report a locale file that
// they could not open for a lack of descriptors as absent (ENOENT), so only a probe tells.
bool descriptors_short();

#endif
