// SPDX-License-Identifier: MIT
#include "locale_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "locale_categories.h"

namespace {

constexpr const char *system_folder = "/usr/lib/locale";
constexpr const char *system_archive = "/usr/lib/locale/locale-archive";

enum class found { no, yes, cannot_tell };

// What the environment selects for a category, by the C library's rules.
const char *selected_name(const char *category) {
  const char *variables[] = {"LC_ALL", category, "LANG"};
  for (const char *variable : variables) {
    const char *value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

found has_file(const char *folder, size_t folder_length, const char *locale, const char *category) {
  char path[1024];
  int n = std::snprintf(path, sizeof path, "%.*s/%s/%s", static_cast<int>(folder_length), folder, locale,
                        category);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof path) return found::no;
  struct stat st {};
  if (stat(path, &st) == 0) return found::yes;
  return errno == ENOENT || errno == ENOTDIR ? found::no : found::cannot_tell;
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

// The archive's header and its name table, as far as telling a listed name needs: 32-bit
// words in the machine's own order, a name table of `namehash_size` entries of three words
// (hash, offset of the name from the start of the file, offset of its record), a free entry
// with name offset 0.
struct archive_header {
  uint32_t magic, serial, namehash_offset, namehash_used, namehash_size;
};
struct archive_name_entry {
  uint32_t hashval, name_offset, locrec_offset;
};

found archive_lists(const void *map, size_t size, const char *const (&names)[2]) {
  archive_header h{};
  if (size < sizeof h) return found::cannot_tell;
  std::memcpy(&h, map, sizeof h);
  uint64_t table_end = h.namehash_offset + uint64_t{h.namehash_size} * sizeof(archive_name_entry);
  if (table_end > size) return found::cannot_tell;
  const auto *bytes = static_cast<const char *>(map);
  for (uint32_t i = 0; i < h.namehash_size; ++i) {
    archive_name_entry e{};
    std::memcpy(&e, bytes + h.namehash_offset + size_t{i} * sizeof e, sizeof e);
    if (e.name_offset == 0 || e.name_offset >= size) continue;
    const char *stored = bytes + e.name_offset;
    size_t room = size - e.name_offset;
    for (const char *name : names) {
      size_t length = std::strlen(name);
      if (length < room && std::memcmp(stored, name, length + 1) == 0) return found::yes;
    }
  }
  return found::no;
}

// Whether the system's archive lists the locale under either of its two spellings.
found in_archive(const char *const (&names)[2]) {
  int fd = open(system_archive, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? found::no : found::cannot_tell;
  struct stat st {};
  found listed = found::cannot_tell;
  if (fstat(fd, &st) == 0 && st.st_size > 0) {
    auto size = static_cast<size_t>(st.st_size);
    void *map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map != MAP_FAILED) {
      listed = archive_lists(map, size, names);
      munmap(map, size);
    }
  }
  close(fd);
  return listed;
}

bool present(const char *locale, const char *category) {
  if (std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0) return true;
  char normal[512];
  normalized(locale, normal, sizeof normal);
  const char *const names[2] = {locale, normal};
  auto in_folder = [&](const char *folder, size_t length) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char *n) { return has_file(folder, length, n, category) != found::no; });
  };
  // LOCPATH's folders first, then the system's; the archive only without LOCPATH.
  const char *path = std::getenv("LOCPATH");
  for (const char *p = path; p != nullptr && *p != '\0';) {
    const char *colon = std::strchr(p, ':');
    size_t length = colon != nullptr ? static_cast<size_t>(colon - p) : std::strlen(p);
    if (length > 0 && in_folder(p, length)) return true;
    p = colon != nullptr ? colon + 1 : nullptr;
  }
  if (in_folder(system_folder, std::strlen(system_folder))) return true;
  return (path == nullptr || *path == '\0') && in_archive(names) != found::no;
}

} // namespace

bool locale_files_present(const char *name) {
  return std::all_of(std::begin(locale_categories), std::end(locale_categories), [&](const auto &c) {
    return present(*name != '\0' ? name : selected_name(c.name), c.name);
  });
}
