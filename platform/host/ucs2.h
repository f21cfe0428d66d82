// SPDX-License-Identifier: MIT
// What every decoder of host text to UCS-2 shares, and the length of a UCS-2 text
// (UniStrlen, in ucs2.cpp).
#ifndef UCS2_H
#define UCS2_H

#include "platform/unidef.h"

// The character that stands for what cannot be decoded or is beyond UCS-2.
inline constexpr UniChar replacement = 0xFFFD;

#endif
