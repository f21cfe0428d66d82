// SPDX-License-Identifier: MIT
#include "locale_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "locale_names.h"
#include "ulserrno.h"

namespace {

constexpr const char *system_folder = "/usr/lib/locale";
constexpr const char *system_archive = "/usr/lib/locale/locale-archive";
constexpr const char *alias_file = "/usr/share/locale/locale.alias";

// What a place holds for the locale. A place that cannot be looked at may hold it, so it
// counts as there, unless the look itself ran out of memory.
enum class found { no, yes, no_memory };

// Whether a failed look-up tells that nothing is there. A path too long to open, or one through
// a loop of links, is nothing glibc could read either.
found absent_unless(int error) {
  return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == ELOOP ? found::no
                                                                                        : found::yes;
}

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

// The archive's header and its name table, as far as telling a listed name needs: 32-bit
// words in the machine's own order, a name table of `namehash_size` entries of three words
// (hash, offset of the name from the start of the file, offset of its record), the names'
// strings together. An entry with name offset 0 is free; one with record offset 0 was deleted
// (localedef --delete-from-archive leaves the name).
struct archive_header {
  uint32_t magic, serial, namehash_offset, namehash_used, namehash_size, string_offset, string_used,
      string_size, locrec_offset, locrec_used, locrec_size, sumhash_offset, sumhash_used, sumhash_size;
};
struct archive_name_entry {
  uint32_t hashval, name_offset, locrec_offset;
};
// glibc finds a name by double hashing, whose step needs a table of three entries at least;
// it finds no name in a smaller one.
constexpr uint32_t least_name_table = 3;

// `size` bytes at `offset` of the file, read rather than mapped: a mapping may fail where
// glibc's own did not.
bool read_at(int fd, void *out, size_t size, uint64_t offset) {
  auto *at = static_cast<char *>(out);
  while (size > 0) {
    ssize_t got = pread(fd, at, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    size -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return true;
}

// Whether the name at `offset` is `name`: from the strings read, or read alone where it lies
// outside them.
found stored_name_is(int fd, uint64_t offset, const archive_header &h, const char *strings,
                     const char *name) {
  size_t length = std::strlen(name);
  if (offset >= h.string_offset && offset + length + 1 <= uint64_t{h.string_offset} + h.string_used)
    return std::memcmp(strings + (offset - h.string_offset), name, length + 1) == 0 ? found::yes : found::no;
  owned_text stored = allocated(length + 1);
  if (stored == nullptr) return found::no_memory;
  return read_at(fd, stored.get(), length + 1, offset) && std::memcmp(stored.get(), name, length + 1) == 0
             ? found::yes
             : found::no;
}

// Whether the name at `offset` is either of `names` (the second may be null).
found entry_names(int fd, uint64_t offset, const archive_header &h, const char *strings,
                  const char *const (&names)[2]) {
  for (const char *name : names) {
    if (name == nullptr) continue;
    if (found f = stored_name_is(fd, offset, h, strings, name); f != found::no) return f;
  }
  return found::no;
}

// A header cut short, a name table outside the file, or a name that starts past its end, is
// damage: the archive may hold anything.
found archive_lists(int fd, uint64_t size, const char *const (&names)[2]) {
  archive_header h{};
  // glibc does not look at the magic number.
  if (size < sizeof h || !read_at(fd, &h, sizeof h, 0)) return found::yes;
  if (h.namehash_size < least_name_table) return found::no;
  uint64_t table_size = uint64_t{h.namehash_size} * sizeof(archive_name_entry);
  if (h.namehash_offset + table_size > size || table_size > SIZE_MAX) return found::yes;
  owned_text table = allocated(static_cast<size_t>(table_size));
  bool strings_inside = uint64_t{h.string_offset} + h.string_used <= size;
  owned_text strings = allocated(strings_inside ? h.string_used + size_t{1} : 1);
  if (table == nullptr || strings == nullptr) return found::no_memory;
  if (!read_at(fd, table.get(), static_cast<size_t>(table_size), h.namehash_offset)) return found::yes;
  if (!strings_inside || !read_at(fd, strings.get(), h.string_used, h.string_offset)) h.string_used = 0;
  found listed = found::no;
  for (uint32_t i = 0; i < h.namehash_size && listed != found::no_memory; ++i) {
    archive_name_entry e{};
    std::memcpy(&e, table.get() + size_t{i} * sizeof e, sizeof e);
    if (e.name_offset == 0) continue;
    if (e.name_offset >= size) return found::yes;
    if (e.locrec_offset != 0 && listed == found::no)
      listed = entry_names(fd, e.name_offset, h, strings.get(), names);
  }
  return listed;
}

// Whether the system's archive lists the locale under either name (the second may be null).
// `size` is the archive's size.
found in_archive(const char *const (&names)[2], uint64_t &size) {
  int fd = open(system_archive, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return absent_unless(errno);
  struct stat st = {};
  found listed = found::yes;
  if (fstat(fd, &st) == 0) {
    size = static_cast<uint64_t>(st.st_size);
    listed = archive_lists(fd, size, names);
  }
  close(fd);
  return listed;
}

// The archive, under the name and its alias, each spelt as the archive spells names.
found archive_has(const char *name, const char *alias, uint64_t &size) {
  owned_text name_spelt = allocated(spelling_room(name));
  owned_text alias_spelt = alias != nullptr ? allocated(spelling_room(alias)) : nullptr;
  if (name_spelt == nullptr || (alias != nullptr && alias_spelt == nullptr)) return found::no_memory;
  archive_spelling(name, name_spelt.get());
  if (alias != nullptr) archive_spelling(alias, alias_spelt.get());
  const char *const names[2] = {name_spelt.get(), alias_spelt.get()};
  return in_archive(names, size);
}

// Every name glibc tries for the folders (an alias stands in place of the name), in every
// folder of LOCPATH and then the system's. glibc drops LOCPATH's empty elements but a last
// one, which puts the name after the root.
found folders_have(const char *name, const char *locpath, const char *category, uint64_t &largest) {
  owned_text candidates = allocated(candidates_room(name));
  if (candidates == nullptr) return found::no_memory;
  size_t count = locale_candidates(name, candidates.get());
  const char *candidate = candidates.get();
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

} // namespace

int locale_files(const char *name, const char *category, uint64_t &largest) {
  largest = 0;
  if (std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0) return ULS_LOADFAILED;
  owned_text alias;
  if (int rc = locale_alias(alias_file, name, alias); rc != ULS_SUCCESS) return rc;
  const char *locpath = std::getenv("LOCPATH");
  bool archive_read = locpath == nullptr || *locpath == '\0';
  if (archive_read) {
    // glibc maps the whole archive, and goes on to the folders when that fails.
    uint64_t archive_size = 0;
    found f = archive_has(name, alias.get(), archive_size);
    if (f == found::no_memory) return code_of(f);
    if (f == found::yes) {
      // glibc goes on to the folders all the same, where a mapping may fail for a lack of room.
      found g = folders_have(alias != nullptr ? alias.get() : name, locpath, category, largest);
      largest = std::max(largest, archive_size);
      return code_of(g == found::no_memory ? g : f);
    }
  }
  return code_of(folders_have(alias != nullptr ? alias.get() : name, locpath, category, largest));
}
