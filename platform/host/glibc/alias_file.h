// SPDX-License-Identifier: MIT
// glibc's alias file (releases.h names it), read and compared as glibc reads and compares it.
#ifndef GLIBC_ALIAS_FILE_H
#define GLIBC_ALIAS_FILE_H

#include "platform/host/glibc/found.h"
#include "platform/host/owned_text.h"

// The name that `alias_file` gives for `name`, ignoring ASCII case, into `value`: yes with the
// value, no when it lists none or cannot be read, no_memory when memory ran out. Of several
// lines for one name, the one that glibc's sorted lookup meets.
found locale_alias(const char *alias_file, const char *name, owned_text &value);

#endif
