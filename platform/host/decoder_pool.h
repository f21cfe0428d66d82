// SPDX-License-Identifier: MIT
// iconv decoders from a codeset to UCS-4, opened once per codeset and kept for the life of
// the process: opening one loads a converter module.
#ifndef DECODER_POOL_H
#define DECODER_POOL_H

#include <iconv.h>

// The decoder for `codeset`, in its initial state. Returns a ULS_* code.
int decoder_for(const char *codeset, iconv_t *cd);

#endif
