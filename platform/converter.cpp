/*
 * Lends out iconv converters by pair of codesets and takes them back into a few idle slots. A
 * converter is either in a slot or with a caller: converter_open empties the slot it takes from,
 * and converter_close fills a free one or, when none is free, destroys the converter. The reset is
 * done on closing, so an idle converter is ready for its next user.
 */
#include "converter.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "ulserrno.h"

namespace {

// One thread uses the layer, so the idle list needs no lock.
constexpr int idle_capacity = 8;
uni_uconv *idle[idle_capacity];
bool cleanup_registered;

void destroy(uni_uconv *c) {
  iconv_close(c->cd);
  std::free(c);
}

void release_idle() {
  for (auto &slot : idle) {
    if (slot != nullptr) destroy(slot);
    slot = nullptr;
  }
}

bool fits(const char *to, const char *from) {
  return std::strlen(to) < sizeof(uni_uconv::to) && std::strlen(from) < sizeof(uni_uconv::from);
}

} // namespace

int converter_open(const char *to, const char *from, ascii_probe probe, uni_uconv **converter) {
  for (auto &slot : idle) {
    if (slot != nullptr && std::strcmp(slot->to, to) == 0 && std::strcmp(slot->from, from) == 0) {
      *converter = slot;
      slot = nullptr;
      return ULS_SUCCESS;
    }
  }
  // Both names are copied into fixed arrays below, so one that leaves no room for its ending zero
  // is refused here.
  if (!fits(to, from)) return ULS_NOCONVERTER;
  iconv_t cd = iconv_open(to, from);
  auto *const failed = reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr): iconv_open's own
  if (cd == failed) return errno == ENOMEM ? ULS_NOMEMORY : ULS_NOCONVERTER;
  auto *c = static_cast<uni_uconv *>(std::calloc(1, sizeof(uni_uconv)));
  if (c == nullptr) {
    iconv_close(cd);
    return ULS_NOMEMORY;
  }
  c->cd = cd;
  std::strcpy(c->to, to);
  std::strcpy(c->from, from);
  c->ascii = probe(cd);
  // The probe may have run iconv, so the first close resets the descriptor.
  c->used = true;
  *converter = c;
  return ULS_SUCCESS;
}

void converter_close(uni_uconv *converter) {
  if (converter->used) iconv(converter->cd, nullptr, nullptr, nullptr, nullptr);
  converter->used = false;
  for (auto &slot : idle) {
    if (slot == nullptr) {
      slot = converter;
      if (!cleanup_registered) cleanup_registered = std::atexit(release_idle) == 0;
      return;
    }
  }
  destroy(converter);
}
