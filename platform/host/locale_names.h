// SPDX-License-Identifier: MIT
// The names under which glibc looks for a locale, as measured with strace around newlocale:
// the alias that locale.alias gives, and the name taken apart as
// language[_territory][.codeset][@modifier] into every less specific name.
#ifndef LOCALE_NAMES_H
#define LOCALE_NAMES_H

#include <cstddef>
#include <cstdlib>
#include <memory>

struct free_text {
  void operator()(char *p) const { std::free(p); }
};
// A text of the C library's heap, released with free.
using owned_text = std::unique_ptr<char, free_text>;

// Room for a text of `size` bytes, its zero included; null when memory ran out.
inline owned_text allocated(size_t size) { return owned_text(static_cast<char *>(std::malloc(size))); }

// Whether glibc takes `name` as a locale name at all: at most 255 bytes, no ".." as a part of
// a path, and a '/' only where the name starts with one. It refuses any other with EINVAL.
bool locale_name_valid(const char *name);

// The name that `alias_file` (glibc's locale.alias) gives for `name`, read and compared as
// glibc reads and compares them, ignoring ASCII case, into `value`: null when it lists none
// or cannot be read. Of several lines for one name, the one that glibc's sorted lookup meets. ULS_NOMEMORY
// when memory ran out, else ULS_SUCCESS.
int locale_alias(const char *alias_file, const char *name, owned_text &value);

// The names glibc tries for `name` in a folder of locales, the most specific first: every part
// that the name has, then without the modifier, the territory and the codeset, the codeset
// written and, where that differs, normalized. A name without a language is tried alone, as it
// stands. They are written one after another into `out`, each ended by a zero, in at most
// candidates_room(name) bytes; returns how many.
size_t locale_candidates(const char *name, char *out);
size_t candidates_room(const char *name);

// `name` as the archive spells it: the codeset after its first '.' normalized. Written into
// `out`, of at least spelling_room(name) bytes.
void archive_spelling(const char *name, char *out);
size_t spelling_room(const char *name);

#endif
