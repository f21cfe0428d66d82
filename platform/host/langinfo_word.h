// SPDX-License-Identifier: MIT
// A word item of nl_langinfo (a paper size, a country number, a week's first day) is no
// pointer: glibc keeps the word in the storage of the pointer that it returns, as a union of
// the two, and its own `locale -k` reads it back through that union. The word is therefore
// the first four bytes of the pointer, which is its low half only where the machine is
// little-endian or the pointer 32 bits wide.
#ifndef LANGINFO_WORD_H
#define LANGINFO_WORD_H

#include <cstdint>
#include <cstring>

inline int32_t langinfo_word(const char *value) {
  int32_t word = 0;
  std::memcpy(&word, static_cast<const void *>(&value), sizeof word);
  return word;
}

#endif
