// SPDX-License-Identifier: MIT
// Little address space or few descriptors, left to a process from its start: room above what
// it has mapped, and descriptors beyond those it holds, so that two programs of different
// sizes meet the lack at the same mapping or open.
#ifndef SCARCITY_H
#define SCARCITY_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace scarcity_detail {

[[noreturn]] inline void fail(const char *what) {
  std::perror(what);
  std::exit(2);
}

// The limit on the address space set to `room` bytes above the process's size now.
inline void leave_address_space(unsigned long long room) {
  unsigned long long kib = 0;
  if (FILE *status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr)
      if (std::sscanf(line, "VmSize: %llu kB", &kib) == 1) break;
    std::fclose(status);
  }
  rlimit limit{kib * 1024 + room, kib * 1024 + room};
  if (kib == 0 || setrlimit(RLIMIT_AS, &limit) != 0) fail("--headroom");
}

// The limit on descriptors set so that `free` more can be opened: the lowest free one and
// those after it.
inline void leave_descriptors(unsigned long long free) {
  int lowest = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (lowest < 0) fail("--descriptors");
  close(lowest);
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(lowest) + free;
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) fail("--descriptors");
}

} // namespace scarcity_detail

// Takes "--headroom BYTES" and "--descriptors FREE" off the end of the arguments, where they
// are, and leaves the process that much. Returns the count of arguments left.
inline int take_scarcity(int argc, char **argv) {
  while (argc >= 3) {
    unsigned long long value = std::strtoull(argv[argc - 1], nullptr, 10);
    if (std::strcmp(argv[argc - 2], "--headroom") == 0) {
      scarcity_detail::leave_address_space(value);
    } else if (std::strcmp(argv[argc - 2], "--descriptors") == 0) {
      scarcity_detail::leave_descriptors(value);
    } else {
      break;
    }
    argc -= 2;
  }
  return argc;
}

#endif
