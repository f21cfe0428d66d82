// SPDX-License-Identifier: MIT
#include "platform/host/glibc/folders.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <sys/stat.h>

#include "platform/host/owned_text.h"

namespace {

constexpr const char *system_folder = "/usr/lib/locale";

// `folder`/`locale`/`category`: the file, or a folder of the locale without it. The size of a
// file found goes into `largest` where it is larger.
found in_folder(std::string_view folder, const char *locale, const char *category, uint64_t &largest) {
  size_t locale_length = std::strlen(locale);
  owned_text path = allocated(folder.size() + locale_length + std::strlen(category) + 3);
  if (path == nullptr) return found::no_memory;
  char *at = std::copy(folder.begin(), folder.end(), path.get());
  *at++ = '/';
  at = std::copy_n(locale, locale_length, at);
  char *locale_end = at;
  *at++ = '/';
  std::strcpy(at, category);
  struct stat st = {};
  if (stat(path.get(), &st) == 0) {
    largest = std::max(largest, static_cast<uint64_t>(st.st_size));
    return found::yes;
  }
  if (lstat(path.get(), &st) == 0) return found::yes; // a link to nothing that glibc can open
  if (absent_unless(errno) != found::no) return found::yes;
  *locale_end = '\0';
  if (stat(path.get(), &st) != 0) return absent_unless(errno);
  if (!S_ISDIR(st.st_mode)) return found::no;
  // A name that leads back to the folder itself ("." or "../lp" in lp) is no folder of a
  // locale: glibc opens the category's file in it, and one without it is nothing.
  path.get()[folder.size()] = '\0';
  struct stat searched = {};
  bool itself = stat(folder.empty() ? "/" : path.get(), &searched) == 0 && searched.st_dev == st.st_dev &&
                searched.st_ino == st.st_ino;
  return itself ? found::no : found::yes;
}

} // namespace

found folders_hold(const char *candidates, size_t count, const char *locpath, const char *category,
                   uint64_t &largest) {
  const char *candidate = candidates;
  found met = found::no;
  for (size_t i = 0; i < count; ++i, candidate += std::strlen(candidate) + 1) {
    for (const char *p = locpath; p != nullptr && *locpath != '\0';) {
      const char *colon = std::strchr(p, ':');
      std::string_view folder(p, colon != nullptr ? static_cast<size_t>(colon - p) : std::strlen(p));
      p = colon != nullptr ? colon + 1 : nullptr;
      if (folder.empty() && p != nullptr) continue;
      if (found f = in_folder(folder, candidate, category, largest); f != found::no) met = f;
      if (met == found::no_memory) return met;
    }
    if (found f = in_folder(system_folder, candidate, category, largest); f != found::no) met = f;
    if (met == found::no_memory) return met;
  }
  return met;
}
