// SPDX-License-Identifier: MIT
// Items are the host C library's nl_langinfo values, read and shown the way the C library's
// own `locale -k` shows them.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/host/item_text.h"
#include "platform/host/langinfo_word.h"
#include "platform/host/locale_object.h"
#include "platform/unidef.h"

namespace {

enum class item_kind { text, list, byte_array, byte, word };

struct row {
  LocaleItem number;
  int category; // index in locale_categories
  nl_item host;
  item_kind kind;
};

#define LOCI_ROW(number, constant, category, host, kind, ...) \
  {number, category_index(category), host, item_kind::kind},
constexpr row rows[] = {LOCI_ITEMS(LOCI_ROW)};
#undef LOCI_ROW

constexpr bool numbered_in_order() {
  for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i)
    if (rows[i].number != static_cast<LocaleItem>(i + 1)) return false;
  return true;
}
static_assert(numbered_in_order(), "the row of item n must be rows[n - 1]");

static_assert(std::all_of(std::begin(rows), std::end(rows), [](const auto &r) { return r.category >= 0; }),
              "every item's category must be one that a locale object loads");

// A list is zero-separated texts, shown joined by ';'; it ends at an empty text, after at
// most 100 (as many as the alternative digits have). The era count that glibc keeps beside
// its list is not read: in locales loaded from files it can be left unset.
constexpr size_t list_limit = 100;

int list_text(const category_codeset &cs, const char *first, ucs_text &text) {
  const char *part = first;
  for (size_t count = 0; count < list_limit && *part != '\0'; ++count) {
    if (part != first) {
      if (!text_reserve(text, 1)) return ULS_NOMEMORY;
      text.data[text.size++] = ';';
    }
    size_t length = std::strlen(part);
    if (int rc = host_text_append(cs.how, cs.name, part, length, text); rc != ULS_SUCCESS) return rc;
    part += length + 1;
  }
  return ULS_SUCCESS;
}

// Appends the ASCII digits of `number`.
bool append_number(long number, ucs_text &text) {
  char digits[24];
  char *end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  auto length = static_cast<size_t>(end - digits);
  if (!text_reserve(text, length)) return false;
  for (size_t i = 0; i < length; ++i) text.data[text.size++] = static_cast<unsigned char>(digits[i]);
  return true;
}

// Numbers as `locale -k` prints them: a byte as a signed number; a byte array (a grouping)
// as its bytes joined by ';', where 127 ("no further grouping", CHAR_MAX where char is
// signed) and an empty array read -1; a word carried in the pointer itself (langinfo_word.h)
// as a signed 32-bit number. Bytes are read as signed whatever the signedness of char, so that every
// architecture shows the same numbers.
// Returns false when memory ran out.
bool number_text(item_kind kind, const char *value, ucs_text &text) {
  if (kind == item_kind::byte) return append_number(static_cast<signed char>(*value), text);
  if (kind == item_kind::word) return append_number(langinfo_word(value), text);
  if (*value == '\0') return append_number(-1, text);
  for (const char *p = value; *p != '\0'; ++p) {
    auto group = static_cast<signed char>(*p);
    if (p != value) {
      if (!text_reserve(text, 1)) return false;
      text.data[text.size++] = ';';
    }
    if (!append_number(group == SCHAR_MAX ? -1 : group, text)) return false;
  }
  return true;
}

} // namespace

extern "C" int UniQueryLocaleItem(LocaleObject locale_object, LocaleItem item, UniChar **item_text) {
  if (locale_object == nullptr) return ULS_BADOBJECT;
  if (item_text == nullptr) return ULS_INVALID;
  if (item < 1 || item > static_cast<LocaleItem>(sizeof rows / sizeof rows[0])) return ULS_INVALIDITEM;
  const row &r = rows[item - 1];
  const char *value = nl_langinfo_l(r.host, locale_object->host);
  const category_codeset &cs = locale_object->codesets[r.category];
  ucs_text text{};
  size_t length = r.kind == item_kind::text ? std::strlen(value) : 0;
  if (!text_start(text, length)) return ULS_NOMEMORY;
  int rc = ULS_SUCCESS;
  switch (r.kind) {
  case item_kind::text:
    rc = host_text_append(cs.how, cs.name, value, length, text);
    break;
  case item_kind::list:
    rc = list_text(cs, value, text);
    break;
  default:
    rc = number_text(r.kind, value, text) ? ULS_SUCCESS : ULS_NOMEMORY;
  }
  if (rc != ULS_SUCCESS) {
    text_abandon(text);
    return rc;
  }
  text_finish(text, item_text);
  return ULS_SUCCESS;
}
