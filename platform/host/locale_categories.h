// SPDX-License-Identifier: MIT
// The categories of a host locale: every one that a locale object loads, what names its
// codeset, and the name of its environment variable and of its file in a compiled locale.
#ifndef LOCALE_CATEGORIES_H
#define LOCALE_CATEGORIES_H

#include <langinfo.h>
#include <locale.h>

struct locale_category {
  int id;
  int mask;
  nl_item codeset;
  const char *name;
};

// All of them, LC_COLLATE too, although no item is a collation item: a program that sets
// the locale the environment selects is refused it when any one category fails to load, and
// the listing must show the same refusal. In the order of their numbers, which is the order
// in which glibc's newlocale loads them.
inline constexpr locale_category locale_categories[] = {
    {LC_CTYPE, LC_CTYPE_MASK, CODESET, "LC_CTYPE"},
    {LC_NUMERIC, LC_NUMERIC_MASK, _NL_NUMERIC_CODESET, "LC_NUMERIC"},
    {LC_TIME, LC_TIME_MASK, _NL_TIME_CODESET, "LC_TIME"},
    {LC_COLLATE, LC_COLLATE_MASK, _NL_COLLATE_CODESET, "LC_COLLATE"},
    {LC_MONETARY, LC_MONETARY_MASK, _NL_MONETARY_CODESET, "LC_MONETARY"},
    {LC_MESSAGES, LC_MESSAGES_MASK, _NL_MESSAGES_CODESET, "LC_MESSAGES"},
    {LC_PAPER, LC_PAPER_MASK, _NL_PAPER_CODESET, "LC_PAPER"},
    {LC_NAME, LC_NAME_MASK, _NL_NAME_CODESET, "LC_NAME"},
    {LC_ADDRESS, LC_ADDRESS_MASK, _NL_ADDRESS_CODESET, "LC_ADDRESS"},
    {LC_TELEPHONE, LC_TELEPHONE_MASK, _NL_TELEPHONE_CODESET, "LC_TELEPHONE"},
    {LC_MEASUREMENT, LC_MEASUREMENT_MASK, _NL_MEASUREMENT_CODESET, "LC_MEASUREMENT"},
    {LC_IDENTIFICATION, LC_IDENTIFICATION_MASK, _NL_IDENTIFICATION_CODESET, "LC_IDENTIFICATION"},
};
inline constexpr int category_count = sizeof locale_categories / sizeof locale_categories[0];

// The index of `category` in locale_categories; -1 for one the host lacks.
constexpr int category_index(int category) {
  for (int i = 0; i < category_count; ++i)
    if (locale_categories[i].id == category) return i;
  return -1;
}

constexpr bool in_loading_order() {
  for (int i = 1; i < category_count; ++i)
    if (locale_categories[i - 1].id >= locale_categories[i].id) return false;
  return true;
}
static_assert(in_loading_order(), "the categories must stand in the order glibc loads them");

constexpr int mask_of_all_categories() {
  int mask = 0;
  for (const auto &c : locale_categories) mask |= c.mask;
  return mask;
}

#endif
