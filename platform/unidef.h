/* Unicode locale services: locale objects and their items as UCS-2 text. */
#ifndef UNIDEF_H
#define UNIDEF_H

#include <stddef.h>
#include <stdint.h>

#include "ulserrno.h"
#include "ulsitem.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef uint16_t UniChar; /* one UCS-2 code unit */
typedef struct uni_locale *LocaleObject;

/* Locale specification type: the locale is named by a UCS-2 string.
   The empty name selects the locale that the environment names, read once per process: at the
   first create of a locale object for the empty name. */
#define UNI_UCS_STRING_POINTER 3

int UniCreateLocaleObject(int locale_spec_type, const void *locale_spec, LocaleObject *locale_object);
int UniFreeLocaleObject(LocaleObject locale_object);

/* On success *item_text points to zero-terminated UCS-2 text that the caller releases with
   UniFreeMem. */
int UniQueryLocaleItem(LocaleObject locale_object, LocaleItem item, UniChar **item_text);

size_t UniStrlen(const UniChar *text);
int UniFreeMem(void *memory);

#ifdef __cplusplus
}
#endif

#endif
