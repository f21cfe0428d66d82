// SPDX-License-Identifier: MIT
// What the listing fixes: its header, and the room it offers each item's text.
#ifndef LISTING_H
#define LISTING_H

#include <cstddef>

inline constexpr char listing_header[] = "Left hand column is index from LOCI_* in ulsitem\n\n";

// Bytes of code page 850 for an item's text, its terminating NUL included: 49 bytes of text.
inline constexpr size_t text_capacity = 50;

#endif
