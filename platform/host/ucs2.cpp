// SPDX-License-Identifier: MIT
#include "platform/host/ucs2.h"

#include <cstddef>

// Needs a terminating zero, and does not count it.
extern "C" size_t UniStrlen(const UniChar *text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}
