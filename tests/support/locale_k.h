// SPDX-License-Identifier: MIT
// The reference for the platform layer: what the C library's own `locale -k` prints.
#ifndef LOCALE_K_H
#define LOCALE_K_H

#include <map>
#include <string>
#include <vector>

#include "platform/item_names.h"
#include "tests/support/text_oracles.h"

// Every catalogue item's value as `locale -k` prints it under `env`, with the quoting taken
// off, the element picked and the bytes decoded from the category's codeset by iconv(1).
std::map<LocaleItem, ucs2> locale_k_values(const std::vector<std::string> &env);

#endif
