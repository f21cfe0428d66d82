// SPDX-License-Identifier: MIT
#include "platform/host/utf8.h"

#include <cstdint>

namespace {

// The character of the sequence at `p` and its length; length 0 when it is not valid.
struct decoded {
  uint32_t c;
  size_t length;
};

// Reads p[0] unchecked, so `left` must be at least 1. The lead byte alone fixes the length.
decoded sequence(const unsigned char *p, size_t left) {
  unsigned char lead = p[0];
  size_t length = 0;
  uint32_t c = 0;
  // C0 and C1 could start only overlong forms of ASCII, so they fall through to the refusal.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07;
  } else if ((lead & 0xFC) == 0xF8) {
    length = 5, c = lead & 0x03;
  } else if ((lead & 0xFE) == 0xFC) {
    length = 6, c = lead & 0x01;
  } else {
    return {0, 0};
  }
  // Checked before the loop, which would otherwise read past the end of the input.
  if (left < length) return {0, 0};
  for (size_t i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (p[i] & 0x3F);
  }
  // Below this a sequence of its length is overlong.
  constexpr uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};
  // E0 80 80 gives 0, below 0x800, and is refused; ED A0 80 gives the surrogate 0xD800.
  if (c < least[length] || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
  return {c, length};
}

} // namespace

size_t utf8_to_ucs(const char *bytes, size_t length, UniChar *out) {
  const auto *p = reinterpret_cast<const unsigned char *>(bytes);
  const unsigned char *end = p + length;
  UniChar *o = out;
  while (p < end) {
    if (*p < 0x80) {
      *o++ = *p++;
      continue;
    }
    decoded d = sequence(p, static_cast<size_t>(end - p));
    if (d.length == 0) {
      *o++ = replacement;
      // Only the lead is skipped: E2 82 41 gives two replacements, then 'A'.
      ++p;
    } else {
      *o++ = d.c > 0xFFFF ? replacement : static_cast<UniChar>(d.c);
      // F0 9F 98 80 is one replacement for four bytes, so the output never outgrows `length`
      // units.
      p += d.length;
    }
  }
  return static_cast<size_t>(o - out);
}
