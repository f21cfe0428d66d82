// SPDX-License-Identifier: MIT
// Preloaded into a program (LD_PRELOAD), fails its k-th allocation (FAIL_ALLOCATION=k, 0 for
// none) counted from the program's start, as a host out of memory would; at exit it writes
// to the file FAIL_ALLOCATION_REPORT how many allocations there were, and whether the C
// library still refuses the locale the environment selects (1) or not (0): glibc remembers
// a locale file that it failed to load, for the whole process.
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <locale.h>
#include <unistd.h>

namespace {

using malloc_fn = void *(*)(size_t);
using calloc_fn = void *(*)(size_t, size_t);
using realloc_fn = void *(*)(void *, size_t);
using free_fn = void (*)(void *);

malloc_fn real_malloc;
calloc_fn real_calloc;
realloc_fn real_realloc;
free_fn real_free;

// What dlsym allocates while the real functions are being looked up.
alignas(std::max_align_t) char bootstrap[4096];
size_t bootstrap_used;
bool resolving;

bool armed;
long counted;
long fail_at;

void resolve() {
  if (real_malloc != nullptr || resolving) return;
  resolving = true;
  real_malloc = reinterpret_cast<malloc_fn>(dlsym(RTLD_NEXT, "malloc"));
  real_calloc = reinterpret_cast<calloc_fn>(dlsym(RTLD_NEXT, "calloc"));
  real_realloc = reinterpret_cast<realloc_fn>(dlsym(RTLD_NEXT, "realloc"));
  real_free = reinterpret_cast<free_fn>(dlsym(RTLD_NEXT, "free"));
  resolving = false;
}

bool from_bootstrap(const void *p) {
  return p >= static_cast<const void *>(bootstrap) &&
         p < static_cast<const void *>(bootstrap + sizeof bootstrap);
}

void *bootstrap_alloc(size_t n) {
  n = (n + 15) & ~static_cast<size_t>(15);
  if (bootstrap_used + n > sizeof bootstrap) return nullptr;
  void *p = bootstrap + bootstrap_used;
  bootstrap_used += n;
  return p;
}

// Whether this allocation is the one to fail.
bool failing() {
  if (!armed) return false;
  if (++counted != fail_at) return false;
  errno = ENOMEM;
  return true;
}

__attribute__((constructor)) void arm() {
  resolve();
  const char *k = std::getenv("FAIL_ALLOCATION");
  fail_at = k != nullptr ? std::strtol(k, nullptr, 10) : 0;
  armed = true;
}

__attribute__((destructor)) void report() {
  armed = false;
  const char *path = std::getenv("FAIL_ALLOCATION_REPORT");
  if (path == nullptr) return;
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  locale_t selected = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
  if (selected != static_cast<locale_t>(nullptr)) freelocale(selected);
  char line[32];
  int n = std::snprintf(line, sizeof line, "%ld %d\n", counted,
                        selected == static_cast<locale_t>(nullptr) ? 1 : 0);
  if (n > 0) {
    // A count that could not be written is missing, and the test says so.
    ssize_t written = write(fd, line, static_cast<size_t>(n));
    (void)written;
  }
  close(fd);
}

} // namespace

extern "C" {

void *malloc(size_t size) {
  resolve();
  if (real_malloc == nullptr) return bootstrap_alloc(size);
  return failing() ? nullptr : real_malloc(size);
}

void *calloc(size_t nmemb, size_t size) {
  resolve();
  if (real_calloc == nullptr) return bootstrap_alloc(nmemb * size); // bootstrap memory is zero
  return failing() ? nullptr : real_calloc(nmemb, size);
}

void *realloc(void *ptr, size_t size) {
  resolve();
  if (from_bootstrap(ptr) || real_realloc == nullptr) {
    void *moved = malloc(size);
    if (moved != nullptr && ptr != nullptr) std::memcpy(moved, ptr, size);
    return moved;
  }
  return failing() ? nullptr : real_realloc(ptr, size);
}

void free(void *ptr) {
  if (ptr == nullptr || from_bootstrap(ptr)) return;
  resolve();
  real_free(ptr);
}
}
