#include "locale_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "locale_object.h"

namespace {

constexpr const char *system_folder = "/usr/lib/locale";

// What the environment selects for a category, by the C library's rules.
const char *selected_name(const char *category) {
  const char *variables[] = {"LC_ALL", category, "LANG"};
  for (const char *variable : variables) {
    const char *value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

bool has_file(const char *folder, size_t folder_length, const char *locale, const char *category) {
  char path[1024];
  int n = std::snprintf(path, sizeof path, "%.*s/%s/%s", static_cast<int>(folder_length), folder, locale,
                        category);
  struct stat st {};
  return n > 0 && static_cast<size_t>(n) < sizeof path && stat(path, &st) == 0;
}

// The name with its codeset as glibc normalizes it: letters in lower case and digits only, and
// "iso" before a codeset of digits alone ("de_DE.UTF-8" is also "de_DE.utf8").
void normalized(const char *locale, char *out, size_t capacity) {
  const char *dot = std::strchr(locale, '.');
  size_t at = 0;
  auto put = [&](char c) {
    if (at + 1 < capacity) out[at++] = c;
  };
  if (dot == nullptr) {
    for (const char *p = locale; *p != '\0'; ++p) put(*p);
  } else {
    for (const char *p = locale; p <= dot; ++p) put(*p);
    const char *end = std::strchr(dot, '@');
    if (end == nullptr) end = dot + std::strlen(dot);
    bool letters = false;
    for (const char *p = dot + 1; p < end; ++p)
      letters = letters || (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z');
    if (!letters)
      for (const char *p = "iso"; *p != '\0'; ++p) put(*p);
    for (const char *p = dot + 1; p < end; ++p) {
      if (*p >= 'A' && *p <= 'Z')
        put(static_cast<char>(*p - 'A' + 'a'));
      else if ((*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9'))
        put(*p);
    }
    for (const char *p = end; *p != '\0'; ++p) put(*p);
  }
  out[at] = '\0';
}

bool present(const char *locale, const char *category) {
  if (std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0) return true;
  char normal[512];
  normalized(locale, normal, sizeof normal);
  auto in_folder = [&](const char *folder, size_t length) {
    return has_file(folder, length, locale, category) || has_file(folder, length, normal, category);
  };
  // LOCPATH's folders first, then the system's.
  const char *path = std::getenv("LOCPATH");
  for (const char *p = path; p != nullptr && *p != '\0';) {
    const char *colon = std::strchr(p, ':');
    size_t length = colon != nullptr ? static_cast<size_t>(colon - p) : std::strlen(p);
    if (length > 0 && in_folder(p, length)) return true;
    p = colon != nullptr ? colon + 1 : nullptr;
  }
  return in_folder(system_folder, std::strlen(system_folder));
}

} // namespace

bool locale_files_present(const char *name) {
  for (const auto &c : item_categories)
    if (!present(*name != '\0' ? name : selected_name(c.name), c.name)) return false;
  return true;
}
