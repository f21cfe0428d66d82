// SPDX-License-Identifier: MIT
// IBM code page 850 as data: the characters of its 128 high bytes (its low half is ASCII),
// and the reverse look-up derived from them when the program is compiled.
#ifndef CODE_PAGE_850_H
#define CODE_PAGE_850_H

#include <cstddef>

#include "platform/unidef.h"

inline constexpr UniChar cp850_high[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // 0xA0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, // 0xB0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, // 0xC8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, // 0xD0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, // 0xD8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, // 0xE0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, // 0xE8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, // 0xF0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0, // 0xF8
};

// The byte IBM substitutes in code page 850 for a character it lacks.
inline constexpr unsigned char cp850_substitute = 0x7F;

// The high byte of each character of a block of `size` units from `first`; 0 for one that
// the code page lacks.
template <UniChar first, size_t size> struct cp850_block {
  unsigned char bytes[size] = {};
  constexpr cp850_block() {
    for (size_t i = 0; i < 128; ++i)
      if (holds(cp850_high[i])) bytes[cp850_high[i] - first] = static_cast<unsigned char>(0x80 + i);
  }
  static constexpr bool holds(UniChar u) { return u >= first && static_cast<size_t>(u - first) < size; }
  constexpr unsigned char operator[](UniChar u) const { return holds(u) ? bytes[u - first] : 0; }
};

// Latin-1's upper half and the box drawing block hold all but three of the high characters.
inline constexpr cp850_block<0x0080, 0x80> cp850_latin1{};
inline constexpr cp850_block<0x2500, 0xA1> cp850_boxes{};
inline constexpr cp850_block<0x0131, 1> cp850_dotless_i{};
inline constexpr cp850_block<0x0192, 1> cp850_florin{};
inline constexpr cp850_block<0x2017, 1> cp850_double_low_line{};

// The byte for `u`; 0 when code page 850 lacks it (U+0000 is byte 0 itself).
constexpr unsigned char cp850_byte(UniChar u) {
  if (u < 0x80) return static_cast<unsigned char>(u);
  if (u < 0x100) return cp850_latin1[u];
  if (u >= 0x2500) return cp850_boxes[u];
  return static_cast<unsigned char>(cp850_dotless_i[u] | cp850_florin[u] | cp850_double_low_line[u]);
}

constexpr bool cp850_every_high_byte_found() {
  for (size_t i = 0; i < 128; ++i)
    if (cp850_byte(cp850_high[i]) != 0x80 + i) return false;
  return true;
}
static_assert(cp850_every_high_byte_found(),
              "the reverse look-up must find every character of the code page");

#endif
