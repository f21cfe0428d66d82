// SPDX-License-Identifier: MIT
// A limit on the address space as room above what a process has mapped when it starts, so
// that two programs of different sizes meet a lack of memory at the same mapping.
#ifndef HEADROOM_H
#define HEADROOM_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

// Takes "--headroom BYTES" off the end of the arguments, if it is there, and sets the limit
// on the address space to BYTES above the process's size now. Returns the count left.
inline int take_headroom(int argc, char **argv) {
  if (argc < 3 || std::strcmp(argv[argc - 2], "--headroom") != 0) return argc;
  unsigned long long room = std::strtoull(argv[argc - 1], nullptr, 10);
  unsigned long long kib = 0;
  if (FILE *status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr)
      if (std::sscanf(line, "VmSize: %llu kB", &kib) == 1) break;
    std::fclose(status);
  }
  rlimit limit{kib * 1024 + room, kib * 1024 + room};
  if (kib == 0 || setrlimit(RLIMIT_AS, &limit) != 0) {
    std::perror("--headroom");
    std::exit(2);
  }
  return argc - 2;
}

#endif
