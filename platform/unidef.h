// SPDX-License-Identifier: MIT
/* Unicode locale services: locale objects and their items as UCS-2 text.
   One thread at a time may call the layer: it keeps state (the selected locale, the kept text
   blocks, the converters, the causes of refusals) without locks, for the life of the process,
   and never releases it: still reachable at exit, it is no leak, and releasing it would only
   cost time. Every operation returns a ULS_* code, 0 on success, but UniStrlen, which returns
   a length. */
#ifndef UNIDEF_H
#define UNIDEF_H

#include <stddef.h>
#include <stdint.h>

#include "platform/ulserrno.h"
#include "platform/ulsitem.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef uint16_t UniChar; /* one UCS-2 code unit */
typedef struct uni_locale *LocaleObject;

/* Locale specification type: the locale is named by a UCS-2 string.
   The empty name selects the locale that the environment names, read at the first create of a
   locale object for the empty name; that object is shared by every later create for the empty
   name and lives as long as the process. A refusal of it is kept too, unless it may pass (a
   lack of memory or descriptors, ULS_LOADFAILED): then the next create reads the environment
   again. Any other name gives an object of its own. */
#define UNI_UCS_STRING_POINTER 3

int UniCreateLocaleObject(int locale_spec_type, const void *locale_spec, LocaleObject *locale_object);

/* Releases an object of a named locale. The shared object of the selected locale stays: its
   release does nothing and succeeds. ULS_BADOBJECT for a null object. */
int UniFreeLocaleObject(LocaleObject locale_object);

/* On success *item_text points to zero-terminated UCS-2 text that the caller releases with
   UniFreeMem. */
int UniQueryLocaleItem(LocaleObject locale_object, LocaleItem item, UniChar **item_text);

size_t UniStrlen(const UniChar *text);

/* Releases an item text. ULS_INVALID, and nothing released, for a null pointer, a text
   released already, or memory that no query handed out. */
int UniFreeMem(void *memory);

#ifdef __cplusplus
}
#endif

#endif
