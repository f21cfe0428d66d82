#include "uconv.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "converter.h"

namespace {

// The code pages on offer, by their IBM names, with the byte that IBM substitutes in each
// for a character the code page lacks.
struct code_page {
  const char *name;
  const char *host_name;
  unsigned char substitute;
};
constexpr code_page code_pages[] = {
    {"IBM-850", "IBM850", 0x7F},
};

const code_page *find_code_page(const UniChar *name) {
  for (const auto &cp : code_pages) {
    size_t i = 0;
    while (cp.name[i] != '\0' && name[i] == static_cast<unsigned char>(cp.name[i])) ++i;
    if (cp.name[i] == '\0' && name[i] == 0) return &cp;
  }
  return nullptr;
}

bool encodes_ascii(iconv_t cd) {
  UniChar in[127];
  unsigned char out[127];
  for (int i = 0; i < 127; ++i) in[i] = static_cast<UniChar>(i + 1);
  char *ip = reinterpret_cast<char *>(in);
  size_t il = sizeof in;
  char *op = reinterpret_cast<char *>(out);
  size_t ol = sizeof out;
  if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || ol != 0) return false;
  for (int i = 0; i < 127; ++i)
    if (out[i] != i + 1) return false;
  return true;
}

} // namespace

extern "C" int UniCreateUconvObject(const UniChar *code_set, UconvObject *uconv_object) {
  if (code_set == nullptr || uconv_object == nullptr) return ULS_INVALID;
  const code_page *cp = find_code_page(code_set);
  if (cp == nullptr) return ULS_NOCONVERTER;
  uni_uconv *c = nullptr;
  if (int rc = converter_open(cp->host_name, host_ucs2, encodes_ascii, &c); rc != ULS_SUCCESS) return rc;
  c->substitute = cp->substitute;
  *uconv_object = c;
  return ULS_SUCCESS;
}

extern "C" int UniUconvFromUcs(UconvObject uconv_object, UniChar **ucs_text, size_t *ucs_left, void **out,
                               size_t *out_left, size_t *substitutions) {
  if (uconv_object == nullptr) return ULS_BADOBJECT;
  if (ucs_text == nullptr || ucs_left == nullptr || out == nullptr || out_left == nullptr ||
      substitutions == nullptr)
    return ULS_INVALID;
  // An empty input or output may have no buffer at all.
  if ((*ucs_text == nullptr && *ucs_left != 0) || (*out == nullptr && *out_left != 0)) return ULS_INVALID;
  UniChar *in = *ucs_text;
  size_t in_left = *ucs_left;
  auto *op = static_cast<char *>(*out);
  size_t ol = *out_left;
  size_t substituted = 0;
  int rc = ULS_SUCCESS;
  while (in_left > 0) {
    // Every unit needs a byte at least; iconv is never called without room for one.
    if (ol == 0) {
      rc = ULS_BUFFERFULL;
      break;
    }
    if (uconv_object->ascii && *in < 0x80) {
      *op++ = static_cast<char>(*in++);
      --in_left;
      --ol;
      continue;
    }
    // The units up to the next one that the fast path can copy.
    size_t run = 1;
    while (run < in_left && !(uconv_object->ascii && in[run] < 0x80)) ++run;
    auto *ip = reinterpret_cast<char *>(in);
    size_t il = run * sizeof(UniChar);
    uconv_object->used = true;
    size_t r = iconv(uconv_object->cd, &ip, &il, &op, &ol);
    int error = errno;
    size_t consumed = run - il / sizeof(UniChar);
    in += consumed;
    in_left -= consumed;
    if (r != static_cast<size_t>(-1)) {
      substituted += r; // conversions the target could only approximate
      continue;
    }
    if (error == E2BIG) {
      rc = ULS_BUFFERFULL;
      break;
    }
    // A character the code page lacks, or a unit that is no character (a lone surrogate).
    if (ol == 0) {
      rc = ULS_BUFFERFULL;
      break;
    }
    *op++ = static_cast<char>(uconv_object->substitute);
    --ol;
    ++in;
    --in_left;
    ++substituted;
  }
  *ucs_text = in;
  *ucs_left = in_left;
  *out = op;
  *out_left = ol;
  *substitutions = substituted;
  return rc;
}

extern "C" int UniFreeUconvObject(UconvObject uconv_object) {
  if (uconv_object == nullptr) return ULS_BADOBJECT;
  converter_close(uconv_object);
  return ULS_SUCCESS;
}
