// SPDX-License-Identifier: MIT
// Repeats, in one process, what may leak without giving a wrong answer, and prints the
// descriptors open, the heap in use and the address space mapped before and after each, one
// line each:
//   <what> <descriptors before> <after> <heap bytes before> <after> <mapped bytes before> <after>
//   <mappings before> <after>
// - "refusals": creates of locales that are not installed, under more names than the causes
//   of refusals are kept for, so that every one looks through the folders and the system's
//   archive for the cause;
// - "decoders": a text of each locale named on the command line, in turn, more codesets than
//   a process keeps decoders open for;
// - "failed queries": queries of ru_RU.KOI8-R, whose converter cannot be opened for a lack of
//   descriptors (last: glibc may not read its list of converters again).
// Each is done twice before it is counted, so that what the C library and the platform keep for
// the life of the process (loaded modules, caches) is already there. The locales come from the
// system's archive: glibc 2.36's newlocale itself loses a block on every call while LOCPATH is
// set.
// Usage: repeated_failures ROUNDS LOCALE...
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/unidef.h"
#include "tests/support/no_descriptors.h"
#include "tests/support/sanitizers.h"

#ifdef WITH_ADDRESS_SANITIZER
// The sanitizer's runtime has it; GCC ships no header that declares it.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the runtime's own name
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

size_t descriptors_open() {
  size_t count = 0;
  if (DIR *d = opendir("/proc/self/fd")) {
    while (readdir(d) != nullptr) ++count;
    closedir(d);
  }
  return count;
}

size_t heap_in_use() {
#ifdef WITH_ADDRESS_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#elif defined(HAVE_MALLINFO2)
  struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#else
  // glibc before 2.33: counts in int, enough for the small heap of this program.
  struct mallinfo m = mallinfo();
  return static_cast<size_t>(m.uordblks) + static_cast<size_t>(m.hblkhd);
#endif
}

// How many mappings the process has: the lines of its map.
size_t mappings() {
  size_t count = 0;
  if (FILE *f = std::fopen("/proc/self/maps", "r")) {
    for (int c; (c = std::fgetc(f)) != EOF;) count += c == '\n' ? 1 : 0;
    std::fclose(f);
  }
  return count;
}

// The process's mapped size, VmSize.
size_t mapped() {
  unsigned long pages = 0;
  if (FILE *f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

std::vector<UniChar> name_of(const std::string &name) {
  std::vector<UniChar> u(name.begin(), name.end());
  u.push_back(0);
  return u;
}

int create(const std::string &name, LocaleObject *l) {
  return UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name_of(name).data(), l);
}

// Fails when the platform answers otherwise than the scenario needs.
void expect(bool holds, const char *what) {
  if (holds) return;
  std::fprintf(stderr, "repeated_failures: %s\n", what);
  std::exit(2);
}

void refusals() {
  for (int i = 0; i < 16; ++i) {
    LocaleObject l = nullptr;
    int rc = create("xx_YY.UTF-8@n" + std::to_string(i), &l);
    expect(rc == ULS_NOTINSTALLED, "a locale that is not installed was not refused as such");
  }
}

LocaleObject koi8_r;

void failed_queries() {
  no_descriptors none;
  for (int i = 0; i < 16; ++i) {
    UniChar *text = nullptr;
    expect(UniQueryLocaleItem(koi8_r, LOCI_sDayName1, &text) == ULS_NORESOURCE,
           "a query without descriptors did not fail for their lack");
  }
}

std::vector<std::string> locales;

void decoders() {
  for (const auto &name : locales) {
    LocaleObject l = nullptr;
    expect(create(name, &l) == ULS_SUCCESS, "a locale named could not be created");
    UniChar *text = nullptr;
    expect(UniQueryLocaleItem(l, LOCI_sDayName1, &text) == ULS_SUCCESS, "a locale named has no day name");
    UniFreeMem(text);
    UniFreeLocaleObject(l);
  }
}

void measure(const char *what, int rounds, void (*step)()) {
  step();
  step();
  size_t fds = descriptors_open();
  size_t heap = heap_in_use();
  size_t space = mapped();
  size_t maps = mappings();
  for (int round = 0; round < rounds; ++round) step();
  std::printf("%s %zu %zu %zu %zu %zu %zu %zu %zu\n", what, fds, descriptors_open(), heap, heap_in_use(),
              space, mapped(), maps, mappings());
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: repeated_failures ROUNDS LOCALE...\n");
    return 2;
  }
  int rounds = std::atoi(argv[1]);
  locales.assign(argv + 2, argv + argc);
  unsetenv("LOCPATH");
  measure("refusals", rounds, refusals);
  measure("decoders", rounds, decoders);
  expect(create("ru_RU.KOI8-R", &koi8_r) == ULS_SUCCESS, "ru_RU.KOI8-R could not be created");
  measure("failed queries", rounds, failed_queries);
  return 0;
}
