// SPDX-License-Identifier: MIT
// The platform layer's items in a given environment, read from a run of the item_dump program.
#ifndef ITEM_DUMP_H
#define ITEM_DUMP_H

#include <map>
#include <string>
#include <vector>

#include "tests/support/text_oracles.h"

struct dumped_item {
  int rc;
  ucs2 text;
};

// The program that prints them.
inline const std::string item_dump_program = ITEM_DUMP;

// Every item under `env`, as a run of `argv` (the program itself, or a command that runs it)
// prints them.
std::map<LocaleItem, dumped_item> platform_items(const std::vector<std::string> &env,
                                                 const std::vector<std::string> &argv = {item_dump_program});

#endif
