// SPDX-License-Identifier: MIT
#include "platform/host/decoder_pool.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/host/locale_categories.h"
#include "platform/host/owned_text.h"
#include "platform/host/shortage.h"
#include "platform/ulserrno.h"

namespace {

// UCS-4 in this machine's byte order: plain "UCS-4" means different orders in different C
// libraries.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr const char *host_ucs4 = "UCS-4LE";
#else
constexpr const char *host_ucs4 = "UCS-4BE";
#endif

// A locale has at most one codeset per category, so a pool of that many serves any one locale
// without reopening; when more are asked for, the one opened longest ago makes room.
// The pool has no destructor, as a static destructor would need the C++ runtime on some
// machines (ARM's __aeabi_atexit): each codeset's name is the C library's heap, freed when its
// slot is taken.
struct decoder {
  char *codeset;
  iconv_t cd;
};
constexpr unsigned pool_size = category_count;
decoder pool[pool_size];
unsigned opened;

// glibc's iconv_open says EINVAL, as for a codeset it has no converter for, also when it could
// not load the converter for a lack of descriptors or of memory. A lack of memory shows by a
// second try, which may then say ENOMEM, or by a probe of the address space; a lack of
// descriptors by a probe too. Such a failure lasts only as long as the lack, but for one: the
// first open of the process reads glibc's list of converters, unless a locale whose name has
// a codeset read it before, and when that fails for a lack glibc goes on without the list,
// refusing every converter it would have named.
bool list_read;
int list_lost;

// A conversion's codes: a lack, ULS_NOCONVERTER for a codeset without a converter, and
// ULS_HOSTERROR for a failure that names neither.
int open_failure(int error) {
  int lack = lack_of(error);
  if (lack == ULS_SUCCESS && error == EINVAL) {
    if (memory_short()) {
      lack = ULS_NOMEMORY;
    } else if (descriptors_short()) {
      lack = ULS_NORESOURCE;
    }
  }
  if (!list_read) list_lost = lack;
  if (lack != ULS_SUCCESS) return lack;
  if (error != EINVAL) return ULS_HOSTERROR;
  return list_lost != ULS_SUCCESS ? list_lost : ULS_NOCONVERTER;
}

} // namespace

void converter_list_read() { list_read = true; }

int decoder_for(const char *codeset, iconv_t *cd) {
  unsigned in_use = opened < pool_size ? opened : pool_size;
  for (unsigned i = 0; i < in_use; ++i) {
    if (std::strcmp(pool[i].codeset, codeset) == 0) {
      *cd = pool[i].cd;
      iconv(*cd, nullptr, nullptr, nullptr, nullptr);
      return ULS_SUCCESS;
    }
  }
  size_t length = std::strlen(codeset);
  owned_text name = allocated(length + 1);
  if (name == nullptr) return ULS_NOMEMORY;
  std::memcpy(name.get(), codeset, length + 1);
  errno = 0;
  iconv_t opening = iconv_open(host_ucs4, codeset);
  auto *const failed = reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr): iconv_open's own
  if (opening == failed) {
    // A second try tells a lack of memory apart (see `open_failure`).
    errno = 0;
    opening = iconv_open(host_ucs4, codeset);
  }
  int rc = opening == failed ? open_failure(errno) : ULS_SUCCESS;
  list_read = true;
  if (rc != ULS_SUCCESS) return rc;
  decoder &slot = pool[opened % pool_size];
  if (opened >= pool_size) {
    iconv_close(slot.cd);
    std::free(slot.codeset);
  }
  ++opened;
  slot.codeset = name.release();
  slot.cd = opening;
  *cd = opening;
  return ULS_SUCCESS;
}
