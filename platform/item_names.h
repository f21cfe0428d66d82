// SPDX-License-Identifier: MIT
// The catalogue's names as text: each item's constant, category and `locale -k` keyword,
// for the documentation and the tests that speak of items by name.
#ifndef ITEM_NAMES_H
#define ITEM_NAMES_H

#include "platform/ulsitem.h"

struct item_names {
  LocaleItem number;
  const char *constant;
  const char *category;
  const char *keyword;
  int index; // the part of the keyword's ";"-separated value, from 0; -1 for all of it
};

#define LOCI_NAMES(number, constant, category, host, kind, keyword, index) \
  {number, #constant, #category, keyword, index},
inline constexpr item_names item_catalogue[] = {LOCI_ITEMS(LOCI_NAMES)};
#undef LOCI_NAMES

#endif
