// SPDX-License-Identifier: MIT
// A process out of file descriptors, for as long as a no_descriptors lives.
#ifndef NO_DESCRIPTORS_H
#define NO_DESCRIPTORS_H

#include <fcntl.h>
#include <unistd.h>
#include <vector>

// Takes every free descriptor; gives them back when it goes.
struct no_descriptors {
  std::vector<int> taken;
  no_descriptors() {
    for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;) taken.push_back(fd);
  }
  no_descriptors(const no_descriptors &) = delete;
  no_descriptors &operator=(const no_descriptors &) = delete;
  ~no_descriptors() {
    for (int fd : taken) close(fd);
  }
};

#endif
