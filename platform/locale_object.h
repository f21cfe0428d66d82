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

// The categories that some item belongs to: all that a locale object loads. LC_COLLATE, which
// holds none, is left out, as a listing has no use for it.
extern const int item_categories;

#endif
