// SPDX-License-Identifier: MIT
// The system's locale archive, as far as telling whether it lists a locale needs.
#ifndef GLIBC_ARCHIVE_H
#define GLIBC_ARCHIVE_H

#include <cstdint>

#include "platform/host/glibc/found.h"

inline constexpr const char *system_archive = "/usr/lib/locale/locale-archive";

// Whether the archive has a live record under either of `names` (the second may be null),
// each spelt as the archive spells names. An archive that cannot be read, or whose header or
// name table is damaged, may hold anything: yes. `size` is the archive's size, which glibc
// maps whole.
found archive_lists_locale(const char *const (&names)[2], uint64_t &size);

#endif
