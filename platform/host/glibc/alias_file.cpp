// SPDX-License-Identifier: MIT
#include "platform/host/glibc/alias_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string.h>
#include <string_view>
#include <sys/types.h>
#include <unistd.h>

#include "platform/host/glibc/ascii.h"

namespace {

// `text` without its leading white space.
std::string_view trimmed(std::string_view text) {
  return part(text, static_cast<size_t>(std::find_if_not(text.begin(), text.end(), is_space) - text.begin()));
}

// The first word of `text`, up to white space.
std::string_view first_word(std::string_view text) {
  return part(text, 0, static_cast<size_t>(std::find_if(text.begin(), text.end(), is_space) - text.begin()));
}

// The alias file as fgets reads it into glibc's buffer of 400 bytes: pieces of up to 399
// bytes, each through the first '\n' among them, read with read(2) to the end, whatever the
// file's size says (a FIFO's or a file under /proc says 0).
constexpr size_t piece_size = 399;

constexpr size_t reader_size = 8192;

// Its buffer is the heap's, as stdio's is: the program runs on a small stack.
struct piece_reader {
  int fd = -1;
  char *buffer = nullptr; // of reader_size bytes
  size_t start = 0, end = 0;
  bool at_end = false;

  // At least `want` bytes from `start` on, unless the file ends first; false when none is left.
  bool ensure(size_t want) {
    if (end - start < want && !at_end) {
      std::memmove(buffer, buffer + start, end - start);
      end -= start;
      start = 0;
      while (end < want && !at_end) {
        ssize_t got = read(fd, buffer + end, reader_size - end);
        if (got < 0 && errno == EINTR) continue;
        // fgets stops at an error as at the end.
        if (got <= 0) {
          at_end = true;
        } else {
          end += static_cast<size_t>(got);
        }
      }
    }
    return start < end;
  }

  // The next piece, valid until the next call; false at the end of the file.
  bool next(std::string_view &piece) {
    if (!ensure(piece_size)) return false;
    const char *at = buffer + start;
    size_t length = std::min(end - start, piece_size);
    if (const void *line_end = std::memchr(at, '\n', length); line_end != nullptr)
      length = static_cast<size_t>(static_cast<const char *>(line_end) - at) + 1;
    start += length;
    piece = {at, length};
    return true;
  }

  // Skips pieces from a piece's start on, as fgets reads and glibc drops them, through the first
  // whose text, up to its first zero byte, ends with '\n'. Only the piece that holds a newline
  // may end a line, so the bytes are searched once for newlines and for zero bytes, not piece
  // by piece.
  void skip_line() {
    uint64_t offset = 0;    // from where the skipped pieces start
    uint64_t last_zero = 0; // one past the last zero byte met, 0 for none
    while (ensure(1)) {
      const char *at = buffer + start;
      size_t length = end - start;
      const void *line_end = std::memchr(at, '\n', length);
      size_t scanned =
          line_end != nullptr ? static_cast<size_t>(static_cast<const char *>(line_end) - at) : length;
      if (const void *zero = memrchr(at, '\0', scanned); zero != nullptr)
        last_zero = offset + static_cast<uint64_t>(static_cast<const char *>(zero) - at) + 1;
      if (line_end == nullptr) {
        offset += length;
        start = end;
        continue;
      }
      uint64_t newline = offset + scanned;
      start += scanned + 1;
      // The newline's piece starts at a multiple of the piece's size: a zero byte there cuts
      // its text short of the newline, and the next line's first piece is dropped too.
      if (last_zero <= newline / piece_size * piece_size) return;
      offset = 0;
      last_zero = 0;
    }
  }
};

bool ends_line(std::string_view read) { return !read.empty() && read.back() == '\n'; }

// ASCII strcasecmp, as glibc compares the aliases in the C locale.
int compare_ignoring_case(std::string_view a, std::string_view b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    int d = static_cast<unsigned char>(lower(a[i])) - static_cast<unsigned char>(lower(b[i]));
    if (d != 0) return d;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// What glibc's lookup makes of the file's pairs: it sorts them all by their alias, equal ones
// in the file's order, and binary-searches the name, taking the first equal pair that a probe
// meets. Which that is depends only on how many sort before, with and after the name, so the
// pairs need not be kept, but for the values of the equal ones, one after another.
struct alias_search {
  size_t before = 0, after = 0, equal = 0;
  owned_text values; // the equal pairs' values, each ended by a zero
  size_t values_size = 0, values_room = 0;

  // false when memory ran out
  bool add(std::string_view wanted, std::string_view alias, std::string_view value) {
    int order = compare_ignoring_case(alias, wanted);
    if (order != 0) {
      ++(order < 0 ? before : after);
      return true;
    }
    if (values_size + value.size() + 1 > values_room) {
      size_t room = std::max(2 * values_room, values_size + value.size() + 1);
      auto *grown = static_cast<char *>(std::realloc(values.get(), room));
      if (grown == nullptr) return false;
      // realloc released the old block: the pointer is given up, not freed again.
      char *released = values.release();
      static_cast<void>(released);
      values.reset(grown);
      values_room = room;
    }
    *std::copy(value.begin(), value.end(), values.get() + values_size) = '\0';
    values_size += value.size() + 1;
    ++equal;
    return true;
  }

  // The value that the binary search meets, null when none.
  const char *found() const {
    for (size_t low = 0, high = before + equal + after; low < high;) {
      size_t probe = low + (high - low) / 2;
      if (probe < before) {
        low = probe + 1;
      } else if (probe >= before + equal) {
        high = probe;
      } else {
        const char *value = values.get();
        for (size_t i = before; i < probe; ++i) value += std::strlen(value) + 1;
        return value;
      }
    }
    return nullptr;
  }
};

// Every pair of the file into `search`. glibc parses each piece up to its first zero byte: the
// rest of a line longer than a piece, and the line after one that holds a zero, are skipped. A
// line is an alias and its value, apart by white space; '#' starts a comment; a line without a
// value counts for nothing.
bool read_aliases(int fd, std::string_view wanted, alias_search &search) {
  owned_text buffer = allocated(reader_size);
  if (buffer == nullptr) return false;
  piece_reader reader{};
  reader.fd = fd;
  reader.buffer = buffer.get();
  std::string_view piece;
  while (reader.next(piece)) {
    std::string_view read = part(piece, 0, piece.find('\0'));
    std::string_view text = trimmed(read);
    if (!text.empty() && text.front() != '#') {
      std::string_view alias = first_word(text);
      std::string_view value = first_word(trimmed(part(text, alias.size())));
      if (!value.empty() && !search.add(wanted, alias, value)) return false;
    }
    if (!ends_line(read)) reader.skip_line();
  }
  return true;
}

} // namespace

found locale_alias(const char *alias_file, const char *name, owned_text &value) {
  value.reset();
  int fd = open(alias_file, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOMEM ? found::no_memory : found::no;
  alias_search search;
  bool read_all = read_aliases(fd, name, search);
  close(fd);
  if (!read_all) return found::no_memory;
  const char *met = search.found();
  if (met == nullptr) return found::no;
  size_t length = std::strlen(met);
  value = allocated(length + 1);
  if (value == nullptr) return found::no_memory;
  std::memcpy(value.get(), met, length + 1);
  return found::yes;
}
