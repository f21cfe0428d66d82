// Creating a host locale loads (and, for a locale kept in a directory, releasing it
// unloads) all of its files. The object last released is kept with what selected it, and the
// next create that the same environment or name selects takes it back instead.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

#include "locale_object.h"
#include "unidef.h"

namespace {

// One thread uses the layer, so the kept object needs no lock.
uni_locale *kept;
bool cleanup_registered;

void destroy(uni_locale *l) {
  freelocale(l->host);
  std::free(l->key);
  std::free(l);
}

void release_kept() {
  if (kept != nullptr) destroy(kept);
  kept = nullptr;
}

// The variables by which the C library picks the locale for an empty name.
// Checked on every create, for every environment entry: kept cheap.
inline bool starts_with(const char *entry, const char *prefix) {
  while (*prefix != '\0' && *entry == *prefix) ++entry, ++prefix;
  return *prefix == '\0';
}

inline bool selects_locale(const char *entry) {
  return entry[0] == 'L' && (starts_with(entry + 1, "C_") || starts_with(entry + 1, "ANG=") ||
                             starts_with(entry + 1, "OCPATH="));
}

// The key of a named locale starts with '=', which no environment entry does.
size_t key_length(const char *name) {
  if (name != nullptr) return std::strlen(name) + 2;
  size_t length = 0;
  for (char **e = environ; *e != nullptr; ++e)
    if (selects_locale(*e)) length += std::strlen(*e) + 1;
  return length;
}

void write_key(const char *name, char *key) {
  if (name != nullptr) {
    key[0] = '=';
    std::memcpy(key + 1, name, std::strlen(name) + 1);
    return;
  }
  for (char **e = environ; *e != nullptr; ++e)
    if (selects_locale(*e)) key = stpcpy(key, *e) + 1;
}

bool key_matches(const uni_locale *l, const char *name) {
  if (name != nullptr)
    return l->key[0] == '=' && l->key_length == std::strlen(name) + 2 && std::strcmp(l->key + 1, name) == 0;
  size_t at = 0;
  for (char **e = environ; *e != nullptr; ++e) {
    if (!selects_locale(*e)) continue;
    size_t n = std::strlen(*e) + 1;
    if (at + n > l->key_length || std::memcmp(l->key + at, *e, n) != 0) return false;
    at += n;
  }
  return at == l->key_length;
}

int host_error(int error) {
  switch (error) {
  case ENOMEM:
    return ULS_NOMEMORY;
  case EINVAL:
    return ULS_BADLOCALENAME;
  default:
    return ULS_NOTINSTALLED;
  }
}

// The UCS-2 name as ASCII; null for the empty name, which leaves the choice to the environment.
int ascii_name(const UniChar *name, char **ascii) {
  size_t length = UniStrlen(name);
  *ascii = nullptr;
  if (length == 0) return ULS_SUCCESS;
  auto *a = static_cast<char *>(std::malloc(length + 1));
  if (a == nullptr) return ULS_NOMEMORY;
  for (size_t i = 0; i <= length; ++i) {
    if (name[i] > 0x7F) {
      std::free(a);
      return ULS_BADLOCALENAME;
    }
    a[i] = static_cast<char>(name[i]);
  }
  *ascii = a;
  return ULS_SUCCESS;
}

} // namespace

extern "C" int UniCreateLocaleObject(int locale_spec_type, const void *locale_spec,
                                     LocaleObject *locale_object) {
  if (locale_object == nullptr || locale_spec == nullptr || locale_spec_type != UNI_UCS_STRING_POINTER)
    return ULS_INVALID;
  char *name = nullptr;
  if (int rc = ascii_name(static_cast<const UniChar *>(locale_spec), &name); rc != ULS_SUCCESS) return rc;
  std::unique_ptr<char, decltype(&std::free)> name_guard(name, std::free);

  if (kept != nullptr && key_matches(kept, name)) {
    *locale_object = kept;
    kept = nullptr;
    return ULS_SUCCESS;
  }
  size_t length = key_length(name);
  auto *l = static_cast<uni_locale *>(std::malloc(sizeof(uni_locale)));
  char *key = static_cast<char *>(std::malloc(length == 0 ? 1 : length));
  if (l == nullptr || key == nullptr) {
    std::free(l);
    std::free(key);
    return ULS_NOMEMORY;
  }
  errno = 0;
  locale_t host = newlocale(item_categories, name != nullptr ? name : "", static_cast<locale_t>(nullptr));
  if (host == static_cast<locale_t>(nullptr)) {
    int error = errno;
    std::free(l);
    std::free(key);
    return host_error(error);
  }
  write_key(name, key);
  *l = uni_locale{host, key, length};
  *locale_object = l;
  return ULS_SUCCESS;
}

extern "C" int UniFreeLocaleObject(LocaleObject locale_object) {
  if (locale_object == nullptr) return ULS_BADOBJECT;
  if (kept != nullptr) destroy(kept);
  kept = locale_object;
  if (!cleanup_registered) cleanup_registered = std::atexit(release_kept) == 0;
  return ULS_SUCCESS;
}
