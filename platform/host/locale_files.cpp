// SPDX-License-Identifier: MIT
#include "locale_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "locale_names.h"

namespace {

constexpr const char *system_folder = "/usr/lib/locale";
constexpr const char *system_archive = "/usr/lib/locale/locale-archive";
constexpr const char *alias_file = "/usr/share/locale/locale.alias";

enum class found { no, yes, cannot_tell };

// Whether a failed look-up tells that nothing is there. A path too long to open is nothing
// glibc could read either.
found absent_unless(int error) {
  return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG ? found::no : found::cannot_tell;
}

// `folder`/`locale`/`category`: the file, or a folder of the locale without it.
found in_folder(std::string_view folder, const char *locale, const char *category) {
  size_t locale_length = std::strlen(locale);
  owned_text path = allocated(folder.size() + locale_length + std::strlen(category) + 3);
  if (path == nullptr) return found::cannot_tell;
  char *at = std::copy(folder.begin(), folder.end(), path.get());
  *at++ = '/';
  at = std::copy_n(locale, locale_length, at);
  char *locale_end = at;
  *at++ = '/';
  std::strcpy(at, category);
  struct stat st {};
  if (lstat(path.get(), &st) == 0) return found::yes;
  if (absent_unless(errno) != found::no) return found::cannot_tell;
  *locale_end = '\0';
  if (stat(path.get(), &st) == 0) return S_ISDIR(st.st_mode) ? found::yes : found::no;
  return absent_unless(errno);
}

// The archive's header and its name table, as far as telling a listed name needs: 32-bit
// words in the machine's own order, a name table of `namehash_size` entries of three words
// (hash, offset of the name from the start of the file, offset of its record). An entry with
// name offset 0 is free; one with record offset 0 was deleted (localedef
// --delete-from-archive leaves the name).
struct archive_header {
  uint32_t magic, serial, namehash_offset, namehash_used, namehash_size;
};
struct archive_name_entry {
  uint32_t hashval, name_offset, locrec_offset;
};
// glibc finds a name by double hashing, whose step needs a table of three entries at least;
// it reads no name from a smaller one.
constexpr uint32_t least_name_table = 3;

found archive_lists(const void *map, size_t size, const char *const (&names)[2]) {
  archive_header h{};
  if (size < sizeof h) return found::cannot_tell;
  std::memcpy(&h, map, sizeof h);
  uint64_t table_end = h.namehash_offset + uint64_t{h.namehash_size} * sizeof(archive_name_entry);
  if (h.namehash_size < least_name_table || table_end > size) return found::cannot_tell;
  const auto *bytes = static_cast<const char *>(map);
  for (uint32_t i = 0; i < h.namehash_size; ++i) {
    archive_name_entry e{};
    std::memcpy(&e, bytes + h.namehash_offset + size_t{i} * sizeof e, sizeof e);
    if (e.name_offset == 0 || e.locrec_offset == 0 || e.name_offset >= size) continue;
    const char *stored = bytes + e.name_offset;
    size_t room = size - e.name_offset;
    for (const char *name : names) {
      if (name == nullptr) continue;
      size_t length = std::strlen(name);
      if (length < room && std::memcmp(stored, name, length + 1) == 0) return found::yes;
    }
  }
  return found::no;
}

// Whether the system's archive lists the locale under either name (the second may be null).
found in_archive(const char *const (&names)[2]) {
  int fd = open(system_archive, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return absent_unless(errno) == found::no ? found::no : found::cannot_tell;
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

// The archive, under the name and its alias, each spelt as the archive spells names.
found archive_has(const char *name, const char *alias) {
  owned_text name_spelt = allocated(spelling_room(name));
  owned_text alias_spelt = alias != nullptr ? allocated(spelling_room(alias)) : nullptr;
  if (name_spelt == nullptr || (alias != nullptr && alias_spelt == nullptr)) return found::cannot_tell;
  archive_spelling(name, name_spelt.get());
  if (alias != nullptr) archive_spelling(alias, alias_spelt.get());
  const char *const names[2] = {name_spelt.get(), alias_spelt.get()};
  return in_archive(names);
}

// Every name glibc tries for the folders (an alias stands in place of the name), in every
// folder of LOCPATH and then the system's.
found folders_have(const char *name, const char *locpath, const char *category) {
  owned_text candidates = allocated(candidates_room(name));
  if (candidates == nullptr) return found::cannot_tell;
  size_t count = locale_candidates(name, candidates.get());
  const char *candidate = candidates.get();
  for (size_t i = 0; i < count; ++i, candidate += std::strlen(candidate) + 1) {
    for (const char *p = locpath; p != nullptr && *p != '\0';) {
      const char *colon = std::strchr(p, ':');
      std::string_view folder(p, colon != nullptr ? static_cast<size_t>(colon - p) : std::strlen(p));
      if (!folder.empty() && in_folder(folder, candidate, category) != found::no) return found::yes;
      p = colon != nullptr ? colon + 1 : nullptr;
    }
    if (in_folder(system_folder, candidate, category) != found::no) return found::yes;
  }
  return found::no;
}

} // namespace

bool locale_files_present(const char *name, const char *category) {
  if (std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0) return true;
  owned_text alias = locale_alias(alias_file, name);
  const char *locpath = std::getenv("LOCPATH");
  bool archive_read = locpath == nullptr || *locpath == '\0';
  if (archive_read && archive_has(name, alias.get()) != found::no) return true;
  return folders_have(alias != nullptr ? alias.get() : name, locpath, category) != found::no;
}
