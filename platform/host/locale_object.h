// SPDX-License-Identifier: MIT
// The locale object behind LocaleObject, shared by the locale and item operations.
#ifndef LOCALE_OBJECT_H
#define LOCALE_OBJECT_H

#include <locale.h>

#include "platform/host/host_text.h"
#include "platform/host/locale_categories.h"

// Each category's texts are in that category's own codeset, looked up once per host locale.
struct category_codeset {
  const char *name;
  decoding how;
};

struct uni_locale {
  locale_t host;
  category_codeset codesets[category_count];
};

#endif
