// Text of the host C library, in a locale's own codeset, as UCS-2.
#ifndef HOST_TEXT_H
#define HOST_TEXT_H

#include <cstddef>

#include "unidef.h"

// Converts `length` bytes in `codeset` to zero-terminated UCS-2 in memory that UniFreeMem
// releases. A character beyond UCS-2, or a byte that is not valid in the codeset, becomes
// U+FFFD. Returns a ULS_* code.
int host_text_to_ucs(const char *codeset, const char *bytes, size_t length, UniChar **text);

// ASCII text, which every codeset shares, without a converter.
int ascii_to_ucs(const char *ascii, UniChar **text);

#endif
