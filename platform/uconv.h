// SPDX-License-Identifier: MIT
/* Unicode conversion services: UCS-2 text to the bytes of a code page. One thread at a time may
   call them, as the locale services (unidef.h). */
#ifndef UCONV_H
#define UCONV_H

#include "platform/unidef.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct uni_uconv *UconvObject;

/* code_set names an IBM code page, e.g. "IBM-850". A conversion object holds no state between
   conversions, so every create for a code page may hand out the same object. */
int UniCreateUconvObject(const UniChar *code_set, UconvObject *uconv_object);

/* Converts from *ucs_text (*ucs_left units) into *out (*out_left bytes), advancing both
   cursors and lowering both counts by what was consumed and produced. A character the code
   page lacks becomes its substitution byte and is counted in *substitutions. Returns
   ULS_BUFFERFULL when the output filled before the input ended. */
int UniUconvFromUcs(UconvObject uconv_object, UniChar **ucs_text, size_t *ucs_left, void **out,
                    size_t *out_left, size_t *substitutions);

/* Releases a conversion object: ULS_SUCCESS, or ULS_BADOBJECT for a null object. */
int UniFreeUconvObject(UconvObject uconv_object);

#ifdef __cplusplus
}
#endif

#endif
