// SPDX-License-Identifier: MIT
// The lookup of one locale item's text.
#ifndef LOCALE_H
#define LOCALE_H

#include <cstddef>

#include "platform/unidef.h"

// Fetches item `item` of the locale the environment selects and converts it into
// `destination` (at most `capacity` bytes, terminating NUL included) as code page 850.
// Returns 0 on success; 1 after any failure, once the failure is reported on standard error.
int locale(LocaleItem item, char *destination, size_t capacity);

#endif
