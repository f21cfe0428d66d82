// SPDX-License-Identifier: MIT
// What texts must become, worked out apart from the platform layer's own code: decoding by
// the C library's iconv program, code page 850 by iconv one unit at a time.
#ifndef TEXT_ORACLES_H
#define TEXT_ORACLES_H

#include <string>
#include <vector>

#include "platform/unidef.h"

using ucs2 = std::vector<UniChar>;

// The name of the one code page the platform offers, as UCS-2.
inline constexpr UniChar ibm850_name[] = {'I', 'B', 'M', '-', '8', '5', '0', 0};

// Each of `texts`, bytes in `codeset`, as UCS-2 (U+FFFD beyond it), decoded by iconv(1) in one
// run: the texts must not hold a newline, which separates them there.
std::vector<ucs2> decoded_by_iconv_program(const std::string &codeset, const std::vector<std::string> &texts);

// UCS-2 as code page 850 bytes, 0x7F for each character it lacks.
std::string cp850_by_iconv(const ucs2 &text);

// UTF-16 text written in a test, as UCS-2 units.
ucs2 ucs2_from_utf16(const std::u16string &text);

#endif
