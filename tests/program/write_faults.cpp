// SPDX-License-Identifier: MIT
// Preloaded into a program (LD_PRELOAD), makes its writes to standard output and standard
// error misbehave as real streams may (WRITE_FAULTS):
//   short   every write takes at most 7 bytes, as a pipe or a nearly full disk may
//   eintr   every other write is interrupted by a signal before it writes anything
//   zero-1, zero-2  every write to standard output (1) or standard error (2) writes nothing
//           and returns 0, as a broken driver may, with errno left as a failed call before
//           it set it (ENOENT), which says nothing of this write
// At exit it writes how many writes it disturbed to the file WRITE_FAULTS_REPORT, so that a
// test can tell that it stood in front of the C library's write at all.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using write_fn = ssize_t (*)(int, const void *, size_t);

write_fn real_write;
long disturbed;
long calls;

__attribute__((destructor)) void report() {
  const char *path = std::getenv("WRITE_FAULTS_REPORT");
  if (path == nullptr || real_write == nullptr) return;
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  char line[32];
  int n = std::snprintf(line, sizeof line, "%ld\n", disturbed);
  if (n > 0 && real_write(fd, line, static_cast<size_t>(n)) < 0) disturbed = -1;
  close(fd);
}

} // namespace

extern "C" ssize_t write(int fd, const void *buf, size_t n) {
  if (real_write == nullptr) real_write = reinterpret_cast<write_fn>(dlsym(RTLD_NEXT, "write"));
  const char *faults = std::getenv("WRITE_FAULTS");
  if ((fd != 1 && fd != 2) || faults == nullptr) return real_write(fd, buf, n);
  if (std::strcmp(faults, "eintr") == 0 && calls++ % 2 == 0) {
    ++disturbed;
    errno = EINTR;
    return -1;
  }
  if (std::strncmp(faults, "zero-", 5) == 0 && fd == std::atoi(faults + 5)) {
    ++disturbed;
    errno = ENOENT;
    return 0;
  }
  if (std::strcmp(faults, "short") == 0 && n > 7) {
    ++disturbed;
    n = 7;
  }
  return real_write(fd, buf, n);
}
