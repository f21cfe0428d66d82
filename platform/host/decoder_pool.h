// SPDX-License-Identifier: MIT
// iconv decoders from a codeset to UCS-4, opened once per codeset and kept for the life of
// the process: opening one loads a converter module.
#ifndef DECODER_POOL_H
#define DECODER_POOL_H

#include <iconv.h>

// The decoder for `codeset`, in its initial state. Returns a ULS_* code.
int decoder_for(const char *codeset, iconv_t *cd);

// Tells the pool that glibc has read its list of converters: it does so when it loads a
// locale whose name has a codeset, to hold the name against the locale's own, or else at
// the process's first iconv_open.
void converter_list_read();

#endif
