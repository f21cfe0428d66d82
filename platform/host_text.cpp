/*
 * Turns host text into zero-terminated UCS-2 on the heap, which the caller owns. Bytes pass
 * through iconv to UCS-4 in small chunks, and each character is then narrowed to one unit of a
 * growing buffer; a leading run of ASCII skips iconv where the converter allows it. The result
 * pointer is set only on success, and a failure releases the buffer.
 */
#include "host_text.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "converter.h"

namespace {

constexpr UniChar replacement = 0xFFFD;

// Bytes 1 to 127 must each come out as the UCS-4 unit of the same value; leftover room in `out`
// means that some gave none.
bool decodes_ascii(iconv_t cd) {
  char in[127];
  uint32_t out[127];
  for (int i = 0; i < 127; ++i) in[i] = static_cast<char>(i + 1);
  char *ip = in;
  size_t il = sizeof in;
  char *op = reinterpret_cast<char *>(out);
  size_t ol = sizeof out;
  if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || ol != 0) return false;
  for (int i = 0; i < 127; ++i)
    if (out[i] != static_cast<uint32_t>(i + 1)) return false;
  return true;
}

// A growing UCS-2 result; one byte of input seldom gives more than one unit.
struct units {
  UniChar *data;
  size_t size;
  size_t capacity;

  // Grows one unit early, at size 4 of capacity 5, so the final zero always has room. When realloc
  // fails, `data` is still valid and fail() frees it.
  bool push(uint32_t c) {
    if (size + 1 == capacity) {
      auto *bigger = static_cast<UniChar *>(std::realloc(data, 2 * capacity * sizeof(UniChar)));
      if (bigger == nullptr) return false;
      data = bigger;
      capacity *= 2;
    }
    data[size++] = c > 0xFFFF ? replacement : static_cast<UniChar>(c);
    return true;
  }
};

int fail(units &u, int code) {
  std::free(u.data);
  return code;
}

} // namespace

int host_text_to_ucs(const char *codeset, const char *bytes, size_t length, UniChar **text) {
  units u{static_cast<UniChar *>(std::malloc((length + 2) * sizeof(UniChar))), 0, length + 2};
  if (u.data == nullptr) return ULS_NOMEMORY;
  uni_uconv *opened = nullptr;
  if (int rc = converter_open(host_ucs4, codeset, decodes_ascii, &opened); rc != ULS_SUCCESS)
    return fail(u, rc);
  std::unique_ptr<uni_uconv, decltype(&converter_close)> conv(opened, converter_close);

  const char *in = bytes;
  size_t left = length;
  // Where ASCII is shared, copy it up to the first byte that may start a multibyte character.
  if (conv->ascii)
    for (; left > 0 && static_cast<unsigned char>(*in) < 0x80; ++in, --left)
      u.data[u.size++] = static_cast<unsigned char>(*in);
  while (left > 0) {
    uint32_t chunk[64];
    char *op = reinterpret_cast<char *>(chunk);
    size_t ol = sizeof chunk;
    conv->used = true;
    size_t r = iconv(conv->cd, const_cast<char **>(&in), &left, &op, &ol);
    // Saved at once, since the realloc in push may change errno.
    int error = errno;
    // Taken before the error is looked at: iconv may have converted characters ahead of the one it
    // stopped at.
    for (size_t k = 0; k < (sizeof chunk - ol) / sizeof chunk[0]; ++k)
      if (!u.push(chunk[k])) return fail(u, ULS_NOMEMORY);
    // E2BIG only means that the chunk is full; the next round goes on from the advanced `in`.
    if (r == static_cast<size_t>(-1) && error != E2BIG) {
      // An invalid or truncated sequence: one replacement for its first byte, then resync.
      if (!u.push(replacement)) return fail(u, ULS_NOMEMORY);
      ++in;
      --left;
    }
  }
  u.data[u.size] = 0;
  *text = u.data;
  return ULS_SUCCESS;
}

int ascii_to_ucs(const char *ascii, UniChar **text) {
  size_t length = std::strlen(ascii);
  auto *t = static_cast<UniChar *>(std::malloc((length + 1) * sizeof(UniChar)));
  if (t == nullptr) return ULS_NOMEMORY;
  // Copies the terminating zero too.
  for (size_t i = 0; i <= length; ++i) t[i] = static_cast<unsigned char>(ascii[i]);
  *text = t;
  return ULS_SUCCESS;
}
