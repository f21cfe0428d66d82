// SPDX-License-Identifier: MIT
#include "locale_names.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

#include "ulserrno.h"

namespace {

// The part of `text` from `start` on, at most `length` long: substr without its exception,
// which would tie the program to the C++ runtime library.
std::string_view part(std::string_view text, size_t start, size_t length = std::string_view::npos) {
  start = std::min(start, text.size());
  return {text.data() + start, std::min(length, text.size() - start)};
}

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; }

// `text` without its leading white space.
std::string_view trimmed(std::string_view text) {
  return part(text, static_cast<size_t>(std::find_if_not(text.begin(), text.end(), is_space) - text.begin()));
}

// The first word of `text`, up to white space.
std::string_view first_word(std::string_view text) {
  return part(text, 0, static_cast<size_t>(std::find_if(text.begin(), text.end(), is_space) - text.begin()));
}

// glibc's normal form of a codeset: its letters in lower case and its digits, nothing else,
// "iso" before it when it has no letter ("UTF-8" is "utf8", "8859-1" is "iso88591"). Writes
// at most length + 3 bytes into `out`; returns how many.
size_t normalized_codeset(std::string_view codeset, char *out) {
  char *at = out;
  if (std::none_of(codeset.begin(), codeset.end(), is_letter)) at = std::copy_n("iso", 3, at);
  for (char c : codeset)
    if (is_letter(c) || is_digit(c)) *at++ = lower(c);
  return static_cast<size_t>(at - out);
}

// Whether `codeset` is its own normal form: a letter among lower-case letters and digits alone.
bool already_normal(std::string_view codeset) {
  return std::any_of(codeset.begin(), codeset.end(), is_letter) &&
         std::all_of(codeset.begin(), codeset.end(),
                     [](char c) { return is_digit(c) || (is_letter(c) && c == lower(c)); });
}

// A name taken apart: language[_territory][.codeset][@modifier]. The language ends at the
// first '_', '.' or '@', the territory at '.' or '@', the codeset at '@'; the modifier is the
// rest, so in "de@x.UTF-8" it is "x.UTF-8". An empty part counts as absent.
struct name_parts {
  std::string_view language, territory, codeset, modifier;
};

name_parts parts_of(std::string_view name) {
  name_parts p{};
  size_t end = name.find_first_of("_.@");
  p.language = part(name, 0, end);
  if (end != std::string_view::npos && name[end] == '_') {
    size_t start = end + 1;
    end = name.find_first_of(".@", start);
    p.territory = part(name, start, end - start);
  }
  if (end != std::string_view::npos && name[end] == '.') {
    size_t start = end + 1;
    end = name.find('@', start);
    p.codeset = part(name, start, end - start);
  }
  if (end != std::string_view::npos) p.modifier = part(name, end + 1);
  return p;
}

// The parts a candidate keeps, as bits; the codeset is kept as written or normalized.
enum : unsigned { normal = 1, codeset = 2, territory = 4, modifier = 8 };

char *put(char *at, char separator, std::string_view part) {
  if (separator != '\0') *at++ = separator;
  return std::copy(part.begin(), part.end(), at);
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

bool locale_name_valid(const char *name) {
  std::string_view n = name;
  if (n.size() > 255 || n == ".." || n.find("/../") != std::string_view::npos) return false;
  if (n.starts_with("../") || n.ends_with("/..")) return false;
  return n.find('/') == std::string_view::npos || n.front() == '/';
}

int locale_alias(const char *alias_file, const char *name, owned_text &value) {
  value.reset();
  int fd = open(alias_file, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOMEM ? ULS_NOMEMORY : ULS_SUCCESS;
  alias_search search;
  bool read_all = read_aliases(fd, name, search);
  close(fd);
  if (!read_all) return ULS_NOMEMORY;
  const char *found = search.found();
  if (found == nullptr) return ULS_SUCCESS;
  size_t length = std::strlen(found);
  value = allocated(length + 1);
  if (value == nullptr) return ULS_NOMEMORY;
  std::memcpy(value.get(), found, length + 1);
  return ULS_SUCCESS;
}

size_t candidates_room(const char *name) {
  // Twelve names at most, none longer than the name with its codeset normalized beside it.
  return 12 * (2 * std::strlen(name) + 8);
}

size_t locale_candidates(const char *name, char *out) {
  name_parts p = parts_of(name);
  if (p.language.empty()) {
    std::strcpy(out, name);
    return 1;
  }
  bool normalizes = !p.codeset.empty() && !already_normal(p.codeset);
  unsigned has = (p.modifier.empty() ? 0U : modifier) | (p.territory.empty() ? 0U : territory) |
                 (p.codeset.empty() ? 0U : codeset) | (normalizes ? normal : 0U);
  size_t count = 0;
  // From every part down to the language alone; the codeset written or normalized, never both.
  for (unsigned kept = has + 1; kept-- > 0;) {
    if ((kept & ~has) != 0 || (kept & (codeset | normal)) == (codeset | normal)) continue;
    char *at = put(out, '\0', p.language);
    if ((kept & territory) != 0) at = put(at, '_', p.territory);
    if ((kept & codeset) != 0) at = put(at, '.', p.codeset);
    if ((kept & normal) != 0) {
      *at++ = '.';
      at += normalized_codeset(p.codeset, at);
    }
    if ((kept & modifier) != 0) at = put(at, '@', p.modifier);
    *at++ = '\0';
    out = at;
    ++count;
  }
  return count;
}

size_t spelling_room(const char *name) { return 2 * std::strlen(name) + 4; }

void archive_spelling(const char *name, char *out) {
  std::string_view n = name;
  size_t dot = n.find('.');
  if (dot == std::string_view::npos || dot + 1 == n.size() || n[dot + 1] == '@') {
    std::strcpy(out, name);
    return;
  }
  size_t end = std::min(n.find('@', dot), n.size());
  char *at = put(out, '\0', part(n, 0, dot + 1));
  at += normalized_codeset(part(n, dot + 1, end - dot - 1), at);
  at = put(at, '\0', part(n, end));
  *at = '\0';
}
