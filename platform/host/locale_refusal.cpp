// SPDX-License-Identifier: MIT
#include "locale_refusal.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "host_error.h"
#include "locale_categories.h"
#include "locale_files.h"
#include "locale_names.h"
#include "ulserrno.h"

namespace {

// glibc keeps what it met for each category's file under each name and LOCPATH, so a cause is
// kept for the same three. One thread uses the layer, so this state needs no lock.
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
  for (; text != nullptr && *text != '\0'; ++text) h = (h ^ static_cast<unsigned char>(*text)) * 0x100000001b3;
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

bool shortage(int code) { return code == ULS_NOMEMORY || code == ULS_NORESOURCE; }

// glibc loads the categories one by one, in the order of the table, and stops at the first
// that fails; loading each alone finds it. -1 when each loads alone; `error` is errno after
// the one that failed.
int stopping_category(const char *name, int &error) {
  for (int i = 0; i < category_count; ++i) {
    errno = 0;
    locale_t alone = newlocale(locale_categories[i].mask, name, static_cast<locale_t>(nullptr));
    if (alone == static_cast<locale_t>(nullptr)) {
      error = errno;
      return i;
    }
    freelocale(alone);
  }
  return -1;
}

// The cause glibc met at `category` under `name`, errno being `error` after the refusal and
// `alone_error` after the category's own.
int cause_met(const char *name, int category, int error, int alone_error) {
  for (int e : {error, alone_error})
    if (int code = host_error(e); shortage(code)) return code;
  if (memory_short()) return ULS_NOMEMORY;
  if (descriptors_short()) return ULS_NORESOURCE;
  if (!locale_name_valid(name)) return ULS_BADLOCALENAME;
  return locale_files_present(name, locale_categories[category].name) ? ULS_LOADFAILED : ULS_NOTINSTALLED;
}

} // namespace

int locale_refusal(const char *name, int error) {
  int alone_error = 0;
  int category = stopping_category(name, alone_error);
  // Every category loads alone: what failed together may not fail again.
  if (category < 0) return ULS_LOADFAILED;
  const char *category_name = *name != '\0' ? name : selected_name(locale_categories[category].name);
  uint64_t locpath = hash_of(std::getenv("LOCPATH"));
  if (error == 0 || error == ENOENT) {
    if (const refusal *r = refusal_of(category, locpath, category_name)) return r->cause;
  }
  int cause = cause_met(category_name, category, error, alone_error);
  remember(category, locpath, category_name, cause);
  return cause;
}
