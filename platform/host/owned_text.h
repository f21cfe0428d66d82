// SPDX-License-Identifier: MIT
// A text of the C library's heap, released with free.
#ifndef OWNED_TEXT_H
#define OWNED_TEXT_H

#include <cstddef>
#include <cstdlib>
#include <memory>

struct free_text {
  void operator()(char *p) const { std::free(p); }
};
using owned_text = std::unique_ptr<char, free_text>;

// Room for a text of `size` bytes, its zero included; null when memory ran out.
inline owned_text allocated(size_t size) { return owned_text(static_cast<char *>(std::malloc(size))); }

#endif
