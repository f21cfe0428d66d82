// SPDX-License-Identifier: MIT
// Text of the host C library, in a locale's own codeset, as UCS-2.
#ifndef HOST_TEXT_H
#define HOST_TEXT_H

#include <cstddef>

#include "platform/host/item_text.h"

// How a codeset's bytes become UCS-2: the two that locales use most by hand, the rest by iconv.
enum class decoding { ascii, utf8, iconv };

decoding decoding_of(const char *codeset);

// Appends `length` bytes in `codeset` to `text`. A character beyond UCS-2, or a byte that is
// not valid in the codeset, becomes U+FFFD. Every text is decoded from the codeset's initial
// state to its end, so no text leaves anything behind for the next. Returns a ULS_* code.
int host_text_append(decoding how, const char *codeset, const char *bytes, size_t length, ucs_text &text);

#endif
