// SPDX-License-Identifier: MIT
#include "platform/host/glibc/archive.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "platform/host/owned_text.h"

namespace {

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

} // namespace

found archive_lists_locale(const char *const (&names)[2], uint64_t &size) {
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
