// SPDX-License-Identifier: MIT
#include "tests/support/c_library.h"

#include <cstdlib>

// Puts a command under another glibc's loader when all three variables are set; otherwise, or for
// an empty command, argv and env stay as they are.
std::vector<std::string> under_c_library(std::vector<std::string> argv, std::vector<std::string> &env) {
  const char *root = std::getenv("TEST_C_LIBRARY_ROOT");
  const char *loader = std::getenv("TEST_C_LIBRARY_LOADER");
  const char *libs = std::getenv("TEST_C_LIBRARY_LIBS");
  if (root == nullptr || loader == nullptr || libs == nullptr || argv.empty()) return argv;
  // Done before the loader is put in front, while argv[0] is still the program.
  if (argv[0].starts_with("/usr/bin/")) argv[0] = root + argv[0];
  argv.insert(argv.begin(), {loader, "--library-path", libs});
  env.push_back(std::string("GCONV_PATH=") + libs + "/gconv");
  return argv;
}
