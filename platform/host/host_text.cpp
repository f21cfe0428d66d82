// SPDX-License-Identifier: MIT
#include "platform/host/host_text.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/host/decoder_pool.h"
#include "platform/host/ucs2.h"
#include "platform/host/utf8.h"

namespace {

// The C library's name for ASCII, the codeset of the C locale.
constexpr const char *ascii_name = "ANSI_X3.4-1968";

bool push(ucs_text &text, const uint32_t *units, size_t count) {
  if (!text_reserve(text, count)) return false;
  for (size_t i = 0; i < count; ++i)
    text.data[text.size++] = units[i] > 0xFFFF ? replacement : static_cast<UniChar>(units[i]);
  return true;
}

// Whatever the decoder still holds (a stateful one keeps a letter back in case a combining
// mark follows) comes out, and the decoder is back in its initial state.
bool flush(iconv_t cd, ucs_text &text) {
  uint32_t held[8];
  char *op = reinterpret_cast<char *>(held);
  size_t ol = sizeof held;
  iconv(cd, nullptr, nullptr, &op, &ol);
  return push(text, held, (sizeof held - ol) / sizeof held[0]);
}

int iconv_append(const char *codeset, const char *bytes, size_t length, ucs_text &text) {
  iconv_t cd{};
  if (int rc = decoder_for(codeset, &cd); rc != ULS_SUCCESS) return rc;
  auto *in = const_cast<char *>(bytes);
  size_t left = length;
  while (left > 0) {
    uint32_t chunk[64];
    char *op = reinterpret_cast<char *>(chunk);
    size_t ol = sizeof chunk;
    size_t r = iconv(cd, &in, &left, &op, &ol);
    int error = errno;
    if (!push(text, chunk, (sizeof chunk - ol) / sizeof chunk[0])) return ULS_NOMEMORY;
    if (r == static_cast<size_t>(-1) && error != E2BIG) {
      // An invalid or truncated sequence: what came before it first, then one replacement for
      // its first byte, then on with the next.
      if (!flush(cd, text) || !text_reserve(text, 1)) return ULS_NOMEMORY;
      text.data[text.size++] = replacement;
      ++in;
      --left;
    }
  }
  return flush(cd, text) ? ULS_SUCCESS : ULS_NOMEMORY;
}

} // namespace

decoding decoding_of(const char *codeset) {
  if (std::strcmp(codeset, "UTF-8") == 0) return decoding::utf8;
  if (std::strcmp(codeset, ascii_name) == 0) return decoding::ascii;
  return decoding::iconv;
}

int host_text_append(decoding how, const char *codeset, const char *bytes, size_t length, ucs_text &text) {
  switch (how) {
  case decoding::utf8:
    if (!text_reserve(text, length)) return ULS_NOMEMORY;
    text.size += utf8_to_ucs(bytes, length, text.data + text.size);
    return ULS_SUCCESS;
  case decoding::ascii:
    if (!text_reserve(text, length)) return ULS_NOMEMORY;
    for (size_t i = 0; i < length; ++i) {
      auto byte = static_cast<unsigned char>(bytes[i]);
      text.data[text.size++] = byte < 0x80 ? byte : replacement;
    }
    return ULS_SUCCESS;
  default:
    return iconv_append(codeset, bytes, length, text);
  }
}
