// SPDX-License-Identifier: MIT
// Preloaded into a program (LD_PRELOAD), makes every iconv_open fail with the errno that
// ICONV_OPEN_ERRNO names by number, as the C library's may for its own reasons.
#include <cerrno>
#include <cstdlib>
#include <iconv.h>

extern "C" iconv_t iconv_open(const char * /*to*/, const char * /*from*/) {
  const char *error = std::getenv("ICONV_OPEN_ERRNO");
  errno = error != nullptr ? std::atoi(error) : EINVAL;
  return reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr): iconv_open's own
}
