// The locale object behind LocaleObject, shared by the locale and item operations.
#ifndef LOCALE_OBJECT_H
#define LOCALE_OBJECT_H

#include <cstddef>
#include <locale.h>

struct uni_locale {
  locale_t host;
  char *key; // what selected it: the environment's locale variables, or the name
  size_t key_length;
};

#endif
