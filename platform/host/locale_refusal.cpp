// SPDX-License-Identifier: MIT
#include "platform/host/locale_refusal.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <locale.h>
#include <unistd.h>

#include "platform/host/glibc/found.h"
#include "platform/host/glibc/releases.h"
#include "platform/host/glibc/search.h"
#include "platform/host/locale_categories.h"
#include "platform/host/shortage.h"
#include "platform/ulserrno.h"

namespace {

// glibc keeps a failed load (glibc/releases.h) for each category's file under each name and
// LOCPATH, so a cause is kept for the same three.
struct refusal {
  int category;
  uint64_t locpath; // a hash of LOCPATH
  char name[256];   // the names a create takes
  int cause;
};
constexpr unsigned refusals_kept = 8;
refusal refusals[refusals_kept];
unsigned refused;

// FNV-1a, enough to tell the values of LOCPATH in one process apart.
uint64_t hash_of(const char *text) {
  uint64_t h = 0xcbf29ce484222325;
  for (; text != nullptr && *text != '\0'; ++text)
    h = (h ^ static_cast<unsigned char>(*text)) * 0x100000001b3;
  return h;
}

refusal *refusal_of(int category, uint64_t locpath, const char *name) {
  unsigned kept = refused < refusals_kept ? refused : refusals_kept;
  for (unsigned i = 0; i < kept; ++i) {
    refusal &r = refusals[i];
    if (r.category == category && r.locpath == locpath && std::strcmp(r.name, name) == 0) return &r;
  }
  return nullptr;
}

// When more are refused than are kept, the one refused longest ago makes room. A name too
// long to keep is never kept.
void remember(int category, uint64_t locpath, const char *name, int cause) {
  size_t length = std::strlen(name);
  if (length >= sizeof refusals[0].name) return;
  refusal *r = refusal_of(category, locpath, name);
  if (r == nullptr) {
    r = &refusals[refused++ % refusals_kept];
    r->category = category;
    r->locpath = locpath;
    std::memcpy(r->name, name, length + 1);
  }
  r->cause = cause;
}

// What the environment selects for a category, by the C library's rules.
const char *selected_name(const char *category) {
  const char *variables[] = {"LC_ALL", category, "LANG"};
  for (const char *variable : variables) {
    const char *value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

// glibc loads the categories one by one, in the order of the table, and stops at the first
// that fails; loading each alone finds it. Those loaded before it are held until the cause is
// told, so that the address space is as glibc had it when it failed.
struct stop {
  int category = -1; // -1 when each loads alone
  int error = 0;     // errno after the one that failed
  locale_t loaded[category_count] = {};
  stop(const stop &) = delete;
  stop &operator=(const stop &) = delete;
  explicit stop(const char *name) {
    for (int i = 0; i < category_count && category < 0; ++i) {
      errno = 0;
      loaded[i] = newlocale(locale_categories[i].mask, name, static_cast<locale_t>(nullptr));
      if (loaded[i] == static_cast<locale_t>(nullptr)) {
        category = i;
        error = errno;
      }
    }
  }
  ~stop() {
    for (locale_t l : loaded)
      if (l != static_cast<locale_t>(nullptr)) freelocale(l);
  }
};

// What glibc's finding means: ULS_LOADFAILED where it met something that it would read,
// ULS_NOTINSTALLED where it met nothing.
int code_of(found f) {
  switch (f) {
  case found::no:
    return ULS_NOTINSTALLED;
  case found::yes:
    return ULS_LOADFAILED;
  case found::no_memory:
    break;
  }
  return ULS_NOMEMORY;
}

// The cause glibc met at `category` under `name`, errno being `error` after the refusal and
// `alone_error` after the category's own. `keep` is false for a lack of memory that the
// search for the files met itself: what glibc met there is still untold.
int cause_met(const char *name, int category, int error, int alone_error, bool &keep) {
  keep = true;
  if (!locale_name_valid(name)) return ULS_BADLOCALENAME;
  for (int e : {error, alone_error})
    if (int code = lack_of(e); code != ULS_SUCCESS) return code;
  if (descriptors_short()) return ULS_NORESOURCE;
  glibc_finding finding = glibc_search(name, locale_categories[category].name);
  keep = finding.met != found::no_memory;
  // glibc goes on to the next name when a mapping of what it met fails.
  if (finding.met == found::yes && mapping_short(finding.mapped)) return ULS_NOMEMORY;
  return code_of(finding.met);
}

} // namespace

uint64_t selecting_environment() {
  // One pass over the environment: the entries that name a locale or where to look for it.
  // setenv and putenv put a string of their own in place of the one they change, so the
  // entries' addresses tell a change without reading their values again.
  uint64_t h = 0;
  for (char **entry = environ; *entry != nullptr; ++entry) {
    const char *e = *entry;
    bool selects = (e[0] == 'L' && ((e[1] == 'C' && e[2] == '_') || std::strncmp(e, "LANG=", 5) == 0 ||
                                    std::strncmp(e, "LOCPATH=", 8) == 0));
    if (selects) h = (h ^ reinterpret_cast<uintptr_t>(e)) * 0x100000001b3;
  }
  return h;
}

int locale_refusal(const char *name, int error) {
  stop at(name);
  // Every category loads alone: what failed together may not fail again, as a lack may not.
  if (at.category < 0) return lack_of(error) != ULS_SUCCESS ? lack_of(error) : ULS_LOADFAILED;
  const char *category_name = *name != '\0' ? name : selected_name(locale_categories[at.category].name);
  uint64_t locpath = hash_of(std::getenv("LOCPATH"));
  if (refused_as_kept(error)) {
    if (const refusal *r = refusal_of(at.category, locpath, category_name)) return r->cause;
  }
  bool keep = true;
  int cause = cause_met(category_name, at.category, error, at.error, keep);
  // A lack that passes is no cause for a later refusal: glibc meets there what it meets then.
  if (keep && !shortage(cause)) remember(at.category, locpath, category_name, cause);
  return cause;
}
