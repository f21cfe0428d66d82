// The locale object behind LocaleObject, shared by the locale and item operations.
#ifndef LOCALE_OBJECT_H
#define LOCALE_OBJECT_H

#include <langinfo.h>
#include <locale.h>

#include "host_text.h"

// The categories that hold items: all that a locale object loads (LC_COLLATE, which holds
// none, is left out), and the item that names each one's codeset.
struct item_category {
  int id;
  int mask;
  nl_item codeset;
  const char *name; // of its environment variable, and of its file in a compiled locale
};
inline constexpr item_category item_categories[] = {
    {LC_CTYPE, LC_CTYPE_MASK, CODESET, "LC_CTYPE"},
#ifdef __GLIBC__
    {LC_TIME, LC_TIME_MASK, _NL_TIME_CODESET, "LC_TIME"},
    {LC_NUMERIC, LC_NUMERIC_MASK, _NL_NUMERIC_CODESET, "LC_NUMERIC"},
    {LC_MONETARY, LC_MONETARY_MASK, _NL_MONETARY_CODESET, "LC_MONETARY"},
    {LC_MESSAGES, LC_MESSAGES_MASK, _NL_MESSAGES_CODESET, "LC_MESSAGES"},
    {LC_PAPER, LC_PAPER_MASK, _NL_PAPER_CODESET, "LC_PAPER"},
    {LC_NAME, LC_NAME_MASK, _NL_NAME_CODESET, "LC_NAME"},
    {LC_ADDRESS, LC_ADDRESS_MASK, _NL_ADDRESS_CODESET, "LC_ADDRESS"},
    {LC_TELEPHONE, LC_TELEPHONE_MASK, _NL_TELEPHONE_CODESET, "LC_TELEPHONE"},
    {LC_MEASUREMENT, LC_MEASUREMENT_MASK, _NL_MEASUREMENT_CODESET, "LC_MEASUREMENT"},
    {LC_IDENTIFICATION, LC_IDENTIFICATION_MASK, _NL_IDENTIFICATION_CODESET, "LC_IDENTIFICATION"},
#else
    {LC_TIME, LC_TIME_MASK, CODESET, "LC_TIME"},
    {LC_NUMERIC, LC_NUMERIC_MASK, CODESET, "LC_NUMERIC"},
    {LC_MONETARY, LC_MONETARY_MASK, CODESET, "LC_MONETARY"},
    {LC_MESSAGES, LC_MESSAGES_MASK, CODESET, "LC_MESSAGES"},
#endif
};
inline constexpr int category_count = sizeof item_categories / sizeof item_categories[0];

// The index of `category` in item_categories; -1 for one the host lacks.
constexpr int category_index(int category) {
  for (int i = 0; i < category_count; ++i)
    if (item_categories[i].id == category) return i;
  return -1;
}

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
