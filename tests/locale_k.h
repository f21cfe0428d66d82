// The reference for the host layer: what the C library's own `locale -k` prints.
#ifndef LOCALE_K_H
#define LOCALE_K_H

#include <map>
#include <string>
#include <vector>

#include "item_names.h"
#include "unidef.h"

using ucs2 = std::vector<UniChar>;

// Every catalogue item's value as `locale -k` prints it under `env`, with the quoting taken
// off, the element picked and the bytes converted from the category's codeset.
std::map<LocaleItem, ucs2> locale_k_values(const std::vector<std::string> &env);

// Host bytes in `codeset` as UCS-2, U+FFFD beyond it.
ucs2 ucs2_from(const std::string &codeset, const std::string &bytes);

// UCS-2 as code page 850, 0x7F for each character it lacks.
std::string cp850_from(const ucs2 &text);

ucs2 ucs2_of(const std::u16string &text);

#endif
