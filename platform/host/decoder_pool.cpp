#include "decoder_pool.h"

#include <cerrno>
#include <cstring>

#include "host_error.h"
#include "ulserrno.h"

namespace {

// A locale has at most one codeset per category; when more are asked for, the one opened
// longest ago makes room. One thread uses the layer, so the pool needs no lock.
struct decoder {
  char codeset[32];
  iconv_t cd;
};
constexpr unsigned pool_size = 12;
decoder pool[pool_size];
unsigned opened;

} // namespace

int decoder_for(const char *codeset, iconv_t *cd) {
  unsigned in_use = opened < pool_size ? opened : pool_size;
  for (unsigned i = 0; i < in_use; ++i) {
    if (std::strcmp(pool[i].codeset, codeset) == 0) {
      *cd = pool[i].cd;
      iconv(*cd, nullptr, nullptr, nullptr, nullptr);
      return ULS_SUCCESS;
    }
  }
  if (std::strlen(codeset) >= sizeof pool[0].codeset) return ULS_NOCONVERTER;
  errno = 0;
  iconv_t opening = iconv_open(host_ucs4, codeset);
  if (opening == reinterpret_cast<iconv_t>(-1)) // NOLINT(performance-no-int-to-ptr): iconv_open's own
    return errno == EINVAL ? ULS_NOCONVERTER : host_error(errno, ULS_HOSTERROR);
  decoder &slot = pool[opened % pool_size];
  if (opened >= pool_size) iconv_close(slot.cd);
  ++opened;
  std::strcpy(slot.codeset, codeset);
  slot.cd = opening;
  *cd = opening;
  return ULS_SUCCESS;
}
