// SPDX-License-Identifier: MIT
// The floor of a listing: the same bytes as locale-items prints for a UTF-8 locale, by the
// shortest road the C library offers. One newlocale, one iconv straight to code page 850,
// nl_langinfo_l for each item and one write. The benchmark measures the program against it.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <iterator>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include "platform/host/langinfo_word.h"
#include "platform/ulsitem.h"
#include "src/listing.h"

namespace {

enum class item_kind { text, list, byte_array, byte, word };
struct row {
  nl_item host;
  item_kind kind;
};
#define FLOOR_ROW(number, constant, category, host, kind, ...) {host, item_kind::kind},
constexpr row rows[] = {LOCI_ITEMS(FLOOR_ROW)};
#undef FLOOR_ROW

char listing[16384];
size_t used;

// The item's text in the locale's bytes, into `text`; returns its length.
size_t value(const row &r, locale_t l, char *text, size_t room) {
  const char *v = nl_langinfo_l(r.host, l);
  char *at = text;
  char *end = text + room;
  switch (r.kind) {
  case item_kind::text: {
    size_t n = std::strlen(v);
    if (n > room) n = room;
    std::copy_n(v, n, text);
    return n;
  }
  case item_kind::list:
    for (int count = 0; count < 100 && *v != '\0' && at < end; ++count) {
      if (count > 0) *at++ = ';';
      size_t n = std::strlen(v);
      if (n > static_cast<size_t>(end - at)) n = static_cast<size_t>(end - at);
      at = std::copy_n(v, n, at);
      v += std::strlen(v) + 1;
    }
    return static_cast<size_t>(at - text);
  case item_kind::byte:
    return static_cast<size_t>(std::to_chars(at, end, static_cast<signed char>(*v)).ptr - at);
  case item_kind::word:
    return static_cast<size_t>(std::to_chars(at, end, langinfo_word(v)).ptr - at);
  case item_kind::byte_array:
    if (*v == '\0') return static_cast<size_t>(std::to_chars(at, end, -1).ptr - at);
    // Bytes as signed whatever the signedness of char, 127 as "no further grouping".
    for (const char *p = v; *p != '\0'; ++p) {
      auto group = static_cast<signed char>(*p);
      if (p != v) *at++ = ';';
      at = std::to_chars(at, end, group == SCHAR_MAX ? -1 : group).ptr;
    }
    return static_cast<size_t>(at - text);
  }
  return 0;
}

// A UTF-8 character's length from its first byte.
size_t utf8_length(unsigned char lead) { return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

} // namespace

int main() {
  locale_t l = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
  if (l == static_cast<locale_t>(nullptr)) return 1;
  iconv_t cd = iconv_open("IBM850", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return 1; // NOLINT(performance-no-int-to-ptr): iconv_open's own
  std::memcpy(listing, listing_header, sizeof listing_header - 1);
  used = sizeof listing_header - 1;
  for (int n = 1; n <= static_cast<int>(std::size(rows)); ++n) {
    char text[512];
    size_t length = value(rows[n - 1], l, text, sizeof text);
    char converted[64];
    char *in = text;
    size_t in_left = length;
    char *out = converted;
    size_t out_left = text_capacity - 1;
    while (in_left > 0 && out_left > 0) {
      if (iconv(cd, &in, &in_left, &out, &out_left) != static_cast<size_t>(-1) || errno == E2BIG) break;
      // A character code page 850 lacks: its substitution byte.
      size_t skip = std::min(utf8_length(static_cast<unsigned char>(*in)), in_left);
      in += skip;
      in_left -= skip;
      *out++ = '\x7f';
      --out_left;
    }
    if (in_left > 0 || out == converted) continue; // too long for a line, or empty
    char *at = std::to_chars(listing + used, listing + sizeof listing, n).ptr;
    *at++ = '\t';
    *at++ = '>';
    std::memcpy(at, converted, static_cast<size_t>(out - converted));
    at += out - converted;
    *at++ = '<';
    *at++ = '\n';
    used = static_cast<size_t>(at - listing);
  }
  return write(1, listing, used) == static_cast<ssize_t>(used) ? 0 : 1;
}
