// SPDX-License-Identifier: MIT
// A process with no room in its address space for one more mapping, or with little, for as
// long as a no_address_space lives.
#ifndef NO_ADDRESS_SPACE_H
#define NO_ADDRESS_SPACE_H

#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

// Limits the address space to what is mapped now and `headroom` bytes more; gives the room
// back when it goes.
struct no_address_space {
  rlimit before{};
  explicit no_address_space(unsigned long headroom = 0) {
    getrlimit(RLIMIT_AS, &before);
    unsigned long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit now = before;
    now.rlim_cur = pages * static_cast<unsigned long>(sysconf(_SC_PAGESIZE)) + headroom;
    setrlimit(RLIMIT_AS, &now);
  }
  no_address_space(const no_address_space &) = delete;
  no_address_space &operator=(const no_address_space &) = delete;
  ~no_address_space() { setrlimit(RLIMIT_AS, &before); }
};

#endif
