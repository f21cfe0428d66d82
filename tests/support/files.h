// SPDX-License-Identifier: MIT
// Whole files as bytes.
#ifndef FILES_H
#define FILES_H

#include <string>

// The bytes of the file at `path`; empty when it cannot be read.
std::string read_file(const std::string &path);

void write_file(const std::string &path, const std::string &bytes);

#endif
