#include "locale_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>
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

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The name with its codeset as glibc normalizes it: letters in lower case and digits only, and
// "iso" before a codeset of digits alone ("de_DE.UTF-8" is also "de_DE.utf8").
void normalized(const char *locale, char *out, size_t capacity) {
  size_t at = 0;
  auto put = [&](char c) {
    if (at + 1 < capacity) out[at++] = c;
  };
  auto put_all = [&](auto begin, auto end) { std::for_each(begin, end, put); };
  const char *rest = locale + std::strlen(locale);
  const char *dot = std::strchr(locale, '.');
  if (dot != nullptr) {
    put_all(locale, dot + 1);
    const char *modifier = std::strchr(dot, '@');
    const char *codeset_end = modifier != nullptr ? modifier : rest;
    constexpr std::string_view iso = "iso";
    if (std::none_of(dot + 1, codeset_end, is_letter)) put_all(iso.begin(), iso.end());
    for (const char *p = dot + 1; p < codeset_end; ++p) {
      if (is_letter(*p))
        put(static_cast<char>(*p | 0x20));
      else if (*p >= '0' && *p <= '9')
        put(*p);
    }
    locale = codeset_end;
  }
  put_all(locale, rest);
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
  return std::all_of(std::begin(item_categories), std::end(item_categories), [&](const auto &c) {
    return present(*name != '\0' ? name : selected_name(c.name), c.name);
  });
}
