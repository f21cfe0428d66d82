// SPDX-License-Identifier: MIT
#include "platform/host/shortage.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/host/glibc/releases.h"
#include "platform/ulserrno.h"

int lack_of(int error) {
  if (error == ENOMEM) return ULS_NOMEMORY;
  return error == EMFILE || error == ENFILE ? ULS_NORESOURCE : ULS_SUCCESS;
}

namespace {

// Whether a mapping of `size` bytes fails now for a lack of address space. The probe is
// private and writable, as a module's data segment is, so that a limit on the data segment
// (RLIMIT_DATA, which does not count a mapping without write access) shows too; it is never
// touched, so it costs no memory.
bool mapping_fails(size_t size) {
  void *probe =
      mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (probe == MAP_FAILED) return errno == ENOMEM;
  munmap(probe, size);
  return false;
}

} // namespace

bool memory_short() { return mapping_fails(largest_converter_mapping); }

bool descriptors_short() {
  // O_PATH needs no right to the folder, so only the descriptor itself can fail.
  int probe = open("/", O_PATH | O_CLOEXEC);
  if (probe < 0) return lack_of(errno) == ULS_NORESOURCE;
  close(probe);
  return false;
}

bool mapping_short(uint64_t size) {
  rlimit limit{};
  bool fits = size != 0 && size <= SIZE_MAX && getrlimit(RLIMIT_AS, &limit) == 0 &&
              limit.rlim_cur != RLIM_INFINITY && size <= limit.rlim_cur;
  return fits && mapping_fails(static_cast<size_t>(size));
}
