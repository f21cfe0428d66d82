// SPDX-License-Identifier: MIT
// Creating a host locale loads all of its files, so the locale that the empty name selects
// is created once, at the first create for it, and every later create for the empty name
// hands out the same object: the environment is read once per process. A named locale is
// created afresh each time and released with its object.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

#include "platform/host/decoder_pool.h"
#include "platform/host/locale_object.h"
#include "platform/host/locale_refusal.h"
#include "platform/host/shortage.h"
#include "platform/unidef.h"

namespace {

uni_locale selected;
bool selected_loaded;
// Why the selected locale could not be created, when that cannot change by trying again.
int selected_refused;
// A locale that could not be loaded stays refused while the environment that selected it
// stands, as glibc keeps the failed load (glibc/releases.h). Once the environment selects
// another, the create tries again.
int selected_load_failed;
uint64_t load_failed_under;

// A create that failed for a lack of memory or descriptors may succeed on a later try, and
// one that could not load the locale may once the environment selects another.
bool lasting(int code) { return !shortage(code) && code != ULS_LOADFAILED; }

// Whether a category's locale, by the name glibc loaded it under, has a codeset in its name:
// glibc then read its list of converters to compare the two.
bool name_has_codeset(const char *name) {
  const char *dot = std::strchr(name, '.');
  return dot != nullptr && dot[1] != '\0' && dot[1] != '@' && std::strcmp(name, "C") != 0;
}

int load(const char *name, uni_locale &l) {
  errno = 0;
  l.host = newlocale(mask_of_all_categories(), name, static_cast<locale_t>(nullptr));
  if (l.host == static_cast<locale_t>(nullptr)) return locale_refusal(name, errno);
  for (int i = 0; i < category_count; ++i) {
    const char *codeset = nl_langinfo_l(locale_categories[i].codeset, l.host);
    l.codesets[i] = {codeset, decoding_of(codeset)};
    if (name_has_codeset(nl_langinfo_l(_NL_LOCALE_NAME(locale_categories[i].id), l.host)))
      converter_list_read();
  }
  return ULS_SUCCESS;
}

// The UCS-2 name as ASCII, into `ascii` of `capacity` bytes.
int ascii_name(const UniChar *name, char *ascii, size_t capacity) {
  size_t length = UniStrlen(name);
  if (length >= capacity) return ULS_BADLOCALENAME;
  for (size_t i = 0; i <= length; ++i) {
    if (name[i] > 0x7F) return ULS_BADLOCALENAME;
    ascii[i] = static_cast<char>(name[i]);
  }
  return ULS_SUCCESS;
}

int create_selected(LocaleObject *locale_object) {
  if (!selected_loaded) {
    if (selected_refused != ULS_SUCCESS) return selected_refused;
    uint64_t environment = selecting_environment();
    if (selected_load_failed != ULS_SUCCESS && load_failed_under == environment) return selected_load_failed;
    int rc = load("", selected);
    if (rc != ULS_SUCCESS) {
      if (lasting(rc)) selected_refused = rc;
      selected_load_failed = rc == ULS_LOADFAILED ? rc : ULS_SUCCESS;
      load_failed_under = environment;
      return rc;
    }
    selected_loaded = true;
  }
  *locale_object = &selected;
  return ULS_SUCCESS;
}

int create_named(const char *name, LocaleObject *locale_object) {
  auto *l = static_cast<uni_locale *>(std::malloc(sizeof(uni_locale)));
  if (l == nullptr) return ULS_NOMEMORY;
  if (int rc = load(name, *l); rc != ULS_SUCCESS) {
    std::free(l);
    return rc;
  }
  *locale_object = l;
  return ULS_SUCCESS;
}

} // namespace

extern "C" int UniCreateLocaleObject(int locale_spec_type, const void *locale_spec,
                                     LocaleObject *locale_object) {
  if (locale_object == nullptr || locale_spec == nullptr || locale_spec_type != UNI_UCS_STRING_POINTER)
    return ULS_INVALID;
  const auto *name = static_cast<const UniChar *>(locale_spec);
  if (name[0] == 0) return create_selected(locale_object);
  // Longer names than this name no locale that the C library would load.
  char ascii[256];
  if (int rc = ascii_name(name, ascii, sizeof ascii); rc != ULS_SUCCESS) return rc;
  return create_named(ascii, locale_object);
}

extern "C" int UniFreeLocaleObject(LocaleObject locale_object) {
  if (locale_object == nullptr) return ULS_BADOBJECT;
  if (locale_object == &selected) return ULS_SUCCESS;
  freelocale(locale_object->host);
  std::free(locale_object);
  return ULS_SUCCESS;
}
