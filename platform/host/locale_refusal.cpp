// SPDX-License-Identifier: MIT
#include "locale_refusal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host_error.h"
#include "locale_categories.h"
#include "locale_files.h"
#include "locale_names.h"
#include "ulserrno.h"

namespace {

// A few names are enough; when more are refused, the one refused longest ago makes room. One
// thread uses the layer, so this state needs no lock.
struct refusal {
  char name[256]; // the names a create takes, the empty name for the selected locale
  int cause;
};
constexpr unsigned refusals_kept = 8;
refusal refusals[refusals_kept];
unsigned refused;

refusal *refusal_of(const char *name) {
  unsigned kept = refused < refusals_kept ? refused : refusals_kept;
  for (unsigned i = 0; i < kept; ++i)
    if (std::strcmp(refusals[i].name, name) == 0) return &refusals[i];
  return nullptr;
}

void remember(const char *name, int cause) {
  refusal *r = refusal_of(name);
  if (r == nullptr) {
    r = &refusals[refused++ % refusals_kept];
    std::snprintf(r->name, sizeof r->name, "%s", name);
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
// that fails; loading each alone finds it.
int cause_met(const char *name) {
  for (const auto &c : locale_categories) {
    errno = 0;
    locale_t alone = newlocale(c.mask, name, static_cast<locale_t>(nullptr));
    if (alone != static_cast<locale_t>(nullptr)) {
      freelocale(alone);
      continue;
    }
    if (int code = host_error(errno); shortage(code)) return code;
    const char *category_name = *name != '\0' ? name : selected_name(c.name);
    if (!locale_name_valid(category_name)) return ULS_BADLOCALENAME;
    return locale_files_present(category_name, c.name) ? ULS_LOADFAILED : ULS_NOTINSTALLED;
  }
  // Every category loads alone: what failed together may not fail again.
  return ULS_LOADFAILED;
}

} // namespace

int locale_refusal(const char *name, int error) {
  if (error == 0) {
    if (const refusal *r = refusal_of(name)) return r->cause;
  }
  int cause = host_error(error);
  if (!shortage(cause)) {
    if (memory_short()) {
      cause = ULS_NOMEMORY;
    } else if (descriptors_short()) {
      cause = ULS_NORESOURCE;
    } else {
      cause = cause_met(name);
    }
  }
  remember(name, cause);
  return cause;
}
