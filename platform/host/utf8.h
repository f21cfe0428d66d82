// SPDX-License-Identifier: MIT
// UTF-8 decoded by hand, by the rules of glibc's own decoder, which it stands in for: that
// decoder takes the old five- and six-byte forms and values above U+10FFFF as characters.
#ifndef UTF8_H
#define UTF8_H

#include <cstddef>

#include "platform/host/ucs2.h"

// Decodes `length` bytes into `out`, which has room for `length` units, and returns the
// number of units written. Each character beyond UCS-2 is U+FFFD. A byte that starts no valid
// sequence (a stray continuation, an overlong form, a surrogate, a sequence cut short) is one
// U+FFFD, and decoding goes on at the next byte.
size_t utf8_to_ucs(const char *bytes, size_t length, UniChar *out);

#endif
