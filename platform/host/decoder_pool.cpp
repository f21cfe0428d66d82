#include "decoder_pool.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "host_error.h"
#include "locale_categories.h"
#include "ulserrno.h"

namespace {

// A locale has at most one codeset per category, so a pool of that many serves any one locale
// without reopening; when more are asked for, the one opened longest ago makes room. One
// thread uses the layer, so the pool needs no lock.
struct decoder {
  char codeset[32];
  iconv_t cd;
};
constexpr unsigned pool_size = category_count;
decoder pool[pool_size];
unsigned opened;

// glibc's iconv_open says only EINVAL when it could not load a converter for lack of
// descriptors, and keeps failing after that, as after a lack of memory. Whether a descriptor can be had tells
// the two apart; the shortage, once seen, stays the cause of later failures.
int shortage;

int open_failure(int error) {
  if (error == ENOMEM) shortage = ULS_NOMEMORY;
  if (error != EINVAL) return host_error(error);
  int probe = fcntl(0, F_DUPFD_CLOEXEC, 0);
  if (probe >= 0) {
    close(probe);
  } else if (errno == EMFILE || errno == ENFILE) {
    shortage = ULS_NORESOURCE;
  }
  return shortage != ULS_SUCCESS ? shortage : ULS_NOCONVERTER;
}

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
  auto *const failed = reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr): iconv_open's own
  if (opening == failed) {
    // glibc also says EINVAL when memory ran out while it loaded the converter: a second try
    // tells that apart from a converter it does not have.
    errno = 0;
    opening = iconv_open(host_ucs4, codeset);
  }
  if (opening == failed) return open_failure(errno);
  decoder &slot = pool[opened % pool_size];
  if (opened >= pool_size) iconv_close(slot.cd);
  ++opened;
  std::strcpy(slot.codeset, codeset);
  slot.cd = opening;
  *cd = opening;
  return ULS_SUCCESS;
}
