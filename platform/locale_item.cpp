// Items are the host C library's nl_langinfo values, read and shown the way the C library's
// own `locale -k` shows them.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <memory>

#include "host_text.h"
#include "locale_object.h"
#include "unidef.h"

#ifdef __GLIBC__
#define GNU(item) item
#else
#define GNU(item) not_on_host
#endif

namespace {

constexpr nl_item not_on_host = -1;

enum class kind { text, list, bytes, byte, word };

struct row {
  LocaleItem number;
  int category;
  nl_item host;
  kind shape;
};

#define LOCI_ROW(number, constant, category, host, shape, ...) {number, category, host, kind::shape},
constexpr row rows[] = {LOCI_ITEMS(LOCI_ROW)};
#undef LOCI_ROW

constexpr bool numbered_in_order() {
  for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i)
    if (rows[i].number != static_cast<LocaleItem>(i + 1)) return false;
  return true;
}
static_assert(numbered_in_order(), "the row of item n must be rows[n - 1]");

// The categories that hold items, and the codeset that each one's texts are written in.
struct category {
  int id;
  int mask;
  nl_item codeset;
};
constexpr category categories[] = {
    {LC_CTYPE, LC_CTYPE_MASK, CODESET},
#ifdef __GLIBC__
    {LC_TIME, LC_TIME_MASK, _NL_TIME_CODESET},
    {LC_NUMERIC, LC_NUMERIC_MASK, _NL_NUMERIC_CODESET},
    {LC_MONETARY, LC_MONETARY_MASK, _NL_MONETARY_CODESET},
    {LC_MESSAGES, LC_MESSAGES_MASK, _NL_MESSAGES_CODESET},
    {LC_PAPER, LC_PAPER_MASK, _NL_PAPER_CODESET},
    {LC_NAME, LC_NAME_MASK, _NL_NAME_CODESET},
    {LC_ADDRESS, LC_ADDRESS_MASK, _NL_ADDRESS_CODESET},
    {LC_TELEPHONE, LC_TELEPHONE_MASK, _NL_TELEPHONE_CODESET},
    {LC_MEASUREMENT, LC_MEASUREMENT_MASK, _NL_MEASUREMENT_CODESET},
    {LC_IDENTIFICATION, LC_IDENTIFICATION_MASK, _NL_IDENTIFICATION_CODESET},
#else
    {LC_TIME, LC_TIME_MASK, CODESET},         {LC_NUMERIC, LC_NUMERIC_MASK, CODESET},
    {LC_MONETARY, LC_MONETARY_MASK, CODESET}, {LC_MESSAGES, LC_MESSAGES_MASK, CODESET},
#endif
};

constexpr int mask_of_categories_with_items() {
  int mask = 0;
  for (const auto &r : rows)
    for (const auto &c : categories)
      if (c.id == r.category) mask |= c.mask;
  return mask;
}

const char *codeset_of(int category, locale_t host) {
  for (const auto &c : categories)
    if (c.id == category) return nl_langinfo_l(c.codeset, host);
  return nl_langinfo_l(CODESET, host);
}

// A list is zero-separated texts; it ends at an empty text, after at most 100 (as many as
// the alternative digits have). The era count that glibc keeps beside its list is not read:
// in locales loaded from files it can be left unset.
constexpr size_t list_limit = 100;

int list_text(const row &r, locale_t host, UniChar **text) {
  const char *first = nl_langinfo_l(r.host, host);
  size_t length = 0;
  size_t count = 0;
  for (; count < list_limit && first[length] != '\0'; ++count) length += std::strlen(first + length) + 1;
  std::unique_ptr<char, decltype(&std::free)> joined(static_cast<char *>(std::malloc(length + 1)), std::free);
  if (!joined) return ULS_NOMEMORY;
  // Same bytes, with ';' in place of each separating zero.
  std::memcpy(joined.get(), first, length);
  for (size_t i = 0; i + 1 < length; ++i)
    if (joined.get()[i] == '\0') joined.get()[i] = ';';
  size_t shown = length == 0 ? 0 : length - 1;
  return host_text_to_ucs(codeset_of(r.category, host), joined.get(), shown, text);
}

int number_text(const row &r, locale_t host, UniChar **text) {
  const char *value = nl_langinfo_l(r.host, host);
  char digits[4 * 16];
  char *at = digits;
  char *end = digits + sizeof digits - 1;
  if (r.shape == kind::byte) {
    at = std::to_chars(at, end, static_cast<signed char>(*value)).ptr;
  } else if (r.shape == kind::word) {
    at = std::to_chars(at, end, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value))).ptr;
  } else {
    // A byte array such as the grouping; an empty one reads as -1, "no grouping".
    if (*value == '\0') value = "\xff";
    for (const char *p = value; *p != '\0' && end - at > 5; ++p) {
      if (p != value) *at++ = ';';
      at = std::to_chars(at, end, static_cast<signed char>(*p)).ptr;
    }
  }
  *at = '\0';
  return ascii_to_ucs(digits, text);
}

} // namespace

const int item_categories = mask_of_categories_with_items();

extern "C" int UniQueryLocaleItem(LocaleObject locale_object, LocaleItem item, UniChar **item_text) {
  if (locale_object == nullptr) return ULS_BADOBJECT;
  if (item_text == nullptr) return ULS_INVALID;
  if (item < 1 || item > static_cast<LocaleItem>(sizeof rows / sizeof rows[0])) return ULS_INVALIDITEM;
  const row &r = rows[item - 1];
  if (r.host == not_on_host) return ULS_NOTSUPPORTED;
  locale_t host = locale_object->host;
  switch (r.shape) {
  case kind::text: {
    const char *value = nl_langinfo_l(r.host, host);
    return host_text_to_ucs(codeset_of(r.category, host), value, std::strlen(value), item_text);
  }
  case kind::list:
    return list_text(r, host, item_text);
  default:
    return number_text(r, host, item_text);
  }
}

extern "C" size_t UniStrlen(const UniChar *text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

extern "C" int UniFreeMem(void *memory) {
  if (memory == nullptr) return ULS_INVALID;
  std::free(memory);
  return ULS_SUCCESS;
}
