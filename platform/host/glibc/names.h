// SPDX-License-Identifier: MIT
// The names under which glibc looks for a locale, as measured with strace around newlocale.
#ifndef GLIBC_NAMES_H
#define GLIBC_NAMES_H

#include <cstddef>

#include "platform/host/owned_text.h"

// Every name that glibc tries for a locale, in one block.
// - archive: the name and its alias (null without one) as the archive spells them, the
//   codeset after the first '.' normalized: its letters in lower case and its digits,
//   nothing else, "iso" before it when it has no letter ("UTF-8" is "utf8").
// - candidates: `count` names for the folders, each ended by a zero, made from the alias,
//   which stands in place of the name there, or else the name. It is taken apart as
//   language[_territory][.codeset][@modifier] (an empty part counts as absent), and the names
//   run from every part that it has to the language alone, without the modifier, the
//   territory and the codeset in turn, the codeset written and, where that differs,
//   normalized. A name without a language is tried alone, as it stands.
struct tried_names {
  owned_text block;
  const char *archive[2];
  const char *candidates;
  size_t count;
};

// The names tried for `name` with its `alias` (null for none); false when memory ran out.
bool names_tried(const char *name, const char *alias, tried_names &tried);

#endif
