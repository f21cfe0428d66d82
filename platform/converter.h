// Host iconv descriptors kept for the life of the process, so that creating and releasing
// conversion objects per item does not reload the converter modules each time.
#ifndef CONVERTER_H
#define CONVERTER_H

#include <iconv.h>

// Also the conversion object that uconv.h hands out.
struct uni_uconv {
  iconv_t cd;
  bool ascii;               // bytes or units 1..127 convert to themselves: copied without iconv
  bool used;                // iconv has run since the last reset, so it may hold a shift state
  unsigned char substitute; // output byte for a character the target lacks
  char to[24];
  char from[24];
};

// Tells whether cd maps the ASCII range onto itself.
using ascii_probe = bool (*)(iconv_t cd);

// Hands out an idle converter from `from` to `to`, or opens one. Returns a ULS_* code.
int converter_open(const char *to, const char *from, ascii_probe probe, uni_uconv **converter);

// Resets the converter and keeps it for the next open of the same pair.
void converter_close(uni_uconv *converter);

// UCS-4 and UCS-2 in this machine's byte order: plain "UCS-2" means different orders in
// different C libraries.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
inline constexpr const char *host_ucs4 = "UCS-4LE";
inline constexpr const char *host_ucs2 = "UCS-2LE";
#else
inline constexpr const char *host_ucs4 = "UCS-4BE";
inline constexpr const char *host_ucs2 = "UCS-2BE";
#endif

#endif
