// SPDX-License-Identifier: MIT
// The C library that the differential check runs against: the host's, or another glibc,
// unpacked from its packages, where TEST_C_LIBRARY_ROOT (the unpacked root),
// TEST_C_LIBRARY_LOADER (its dynamic loader) and TEST_C_LIBRARY_LIBS (its library folder, with
// its converter modules in gconv/) name it.
#ifndef C_LIBRARY_H
#define C_LIBRARY_H

#include <string>
#include <vector>

// `argv` as it runs on the C library under test: a program of the C library's own
// ("/usr/bin/locale", "/usr/bin/iconv") is that library's, and every program runs through its
// loader, with its converter modules added to `env`.
std::vector<std::string> under_c_library(std::vector<std::string> argv, std::vector<std::string> &env);

#endif
