// SPDX-License-Identifier: MIT
#include "platform/host/glibc/names.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/host/glibc/ascii.h"
#include "platform/host/owned_text.h"

namespace {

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

} // namespace

bool names_tried(const char *name, const char *alias, tried_names &tried) {
  const char *searched = alias != nullptr ? alias : name;
  size_t name_room = spelling_room(name);
  size_t alias_room = alias != nullptr ? spelling_room(alias) : 0;
  tried.block = allocated(name_room + alias_room + candidates_room(searched));
  if (tried.block == nullptr) return false;
  char *at = tried.block.get();
  archive_spelling(name, at);
  tried.archive[0] = at;
  tried.archive[1] = nullptr;
  at += name_room;
  if (alias != nullptr) {
    archive_spelling(alias, at);
    tried.archive[1] = at;
    at += alias_room;
  }
  tried.candidates = at;
  tried.count = locale_candidates(searched, at);
  return true;
}
