// SPDX-License-Identifier: MIT
// Conversion objects for the code pages on offer, held as data: no converter module is
// loaded, and a character the code page lacks costs no more than one it has.
#include "platform/uconv.h"

#include "platform/host/code_page_850.h"

// A conversion object holds no state between calls, so every create for a code page can hand
// out the same one.
struct uni_uconv {
  const char *name;
};

namespace {

uni_uconv code_pages[] = {{"IBM-850"}};

uni_uconv *find_code_page(const UniChar *name) {
  for (auto &cp : code_pages) {
    size_t i = 0;
    while (cp.name[i] != '\0' && name[i] == static_cast<unsigned char>(cp.name[i])) ++i;
    if (cp.name[i] == '\0' && name[i] == 0) return &cp;
  }
  return nullptr;
}

} // namespace

extern "C" int UniCreateUconvObject(const UniChar *code_set, UconvObject *uconv_object) {
  if (code_set == nullptr || uconv_object == nullptr) return ULS_INVALID;
  uni_uconv *cp = find_code_page(code_set);
  if (cp == nullptr) return ULS_NOCONVERTER;
  *uconv_object = cp;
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
  // One byte per unit: as many units convert as there are bytes.
  size_t count = *ucs_left < *out_left ? *ucs_left : *out_left;
  const UniChar *in = *ucs_text;
  auto *op = static_cast<unsigned char *>(*out);
  size_t substituted = 0;
  for (size_t i = 0; i < count; ++i) {
    UniChar u = in[i];
    unsigned char b = cp850_byte(u);
    if (b == 0 && u != 0) {
      b = cp850_substitute;
      ++substituted;
    }
    op[i] = b;
  }
  *ucs_text += count;
  *ucs_left -= count;
  *out = op + count;
  *out_left -= count;
  *substitutions = substituted;
  return *ucs_left == 0 ? ULS_SUCCESS : ULS_BUFFERFULL;
}

extern "C" int UniFreeUconvObject(UconvObject uconv_object) {
  return uconv_object == nullptr ? ULS_BADOBJECT : ULS_SUCCESS;
}
