// SPDX-License-Identifier: MIT
#include "locale_names.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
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

// The next piece of `rest` that fgets reads into glibc's buffer of 400 bytes: up to 399 bytes,
// through the first '\n' among them; taken off `rest`. Its text ends at its first zero byte,
// so it ends with '\n' exactly when it holds the whole rest of a line.
std::string_view next_read(std::string_view &rest) {
  size_t length = std::min(rest.size(), size_t{399});
  if (size_t line_end = rest.find('\n'); line_end < length) length = line_end + 1;
  std::string_view read = part(rest, 0, length);
  rest.remove_prefix(length);
  return part(read, 0, read.find('\0'));
}

bool ends_line(std::string_view read) { return !read.empty() && read.back() == '\n'; }

// The value that `file`, an alias file, gives for `wanted`; empty when it gives none.
std::string_view alias_value(std::string_view file, std::string_view wanted) {
  // glibc reads the file by fgets and parses each piece up to its first zero byte: the rest of
  // a line longer than a piece, and the line after one that holds a zero, are skipped. A line is
  // an alias and its value, apart by white space; '#' starts a comment; a line without a value
  // counts for nothing; of two lines for one alias the later counts.
  auto same = [](char a, char b) { return lower(a) == lower(b); };
  std::string_view found;
  std::string_view rest = file;
  while (!rest.empty()) {
    std::string_view read = next_read(rest);
    bool whole_line = ends_line(read);
    std::string_view text = trimmed(read);
    if (!text.empty() && text.front() != '#') {
      std::string_view alias = first_word(text);
      if (alias.size() == wanted.size() && std::equal(alias.begin(), alias.end(), wanted.begin(), same)) {
        std::string_view given = first_word(trimmed(part(text, alias.size())));
        if (!given.empty()) found = given;
      }
    }
    while (!whole_line && !rest.empty()) whole_line = ends_line(next_read(rest));
  }
  return found;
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
  struct stat st {};
  if (fstat(fd, &st) != 0 || st.st_size <= 0) {
    close(fd);
    return ULS_SUCCESS;
  }
  auto size = static_cast<size_t>(st.st_size);
  void *map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  int map_error = errno;
  close(fd);
  if (map == MAP_FAILED) return map_error == ENOMEM ? ULS_NOMEMORY : ULS_SUCCESS;
  std::string_view found = alias_value(std::string_view(static_cast<const char *>(map), size), name);
  int rc = ULS_SUCCESS;
  if (!found.empty()) {
    value = allocated(found.size() + 1);
    if (value == nullptr) {
      rc = ULS_NOMEMORY;
    } else {
      *std::copy(found.begin(), found.end(), value.get()) = '\0';
    }
  }
  munmap(map, size);
  return rc;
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
  char normal_codeset[2 * 256 + 8];
  std::string_view normal_form;
  if (!p.codeset.empty() && p.codeset.size() < 256) {
    normal_form = {normal_codeset, normalized_codeset(p.codeset, normal_codeset)};
    if (normal_form == p.codeset) normal_form = {};
  }
  unsigned has = (p.modifier.empty() ? 0U : modifier) | (p.territory.empty() ? 0U : territory) |
                 (p.codeset.empty() ? 0U : codeset) | (normal_form.empty() ? 0U : normal);
  size_t count = 0;
  // From every part down to the language alone; the codeset written or normalized, never both.
  for (unsigned kept = has + 1; kept-- > 0;) {
    if ((kept & ~has) != 0 || (kept & (codeset | normal)) == (codeset | normal)) continue;
    char *at = put(out, '\0', p.language);
    if ((kept & territory) != 0) at = put(at, '_', p.territory);
    if ((kept & codeset) != 0) at = put(at, '.', p.codeset);
    if ((kept & normal) != 0) at = put(at, '.', normal_form);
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
