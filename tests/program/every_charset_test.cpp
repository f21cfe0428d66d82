// SPDX-License-Identifier: MIT
// The differential check: for one locale of every charset that glibc builds locales in, the
// platform's text for every item and the program's line for it against what `locale -k`
// prints, decoded apart from the program by iconv(1). One line per mismatch, then a summary.
// The list of locales and the folder they are compiled in can be changed through
// EVERY_CHARSET_LIST and EVERY_CHARSET_LOCALES: tests/compare_every_locale.sh runs the same
// check over every locale that glibc supports.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

#include "tests/support/against_locale_k.h"

namespace {

std::string setting(const char *name, const char *fallback) {
  const char *value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

TEST(EveryCharset, EveryItemIsWhatLocaleKPrints) {
  std::ifstream list(setting("EVERY_CHARSET_LIST", EVERY_CHARSET_LIST));
  const std::string locpath = "LOCPATH=" + setting("EVERY_CHARSET_LOCALES", TEST_LOCALES);
  size_t locales = 0;
  size_t mismatches = 0;
  for (std::string name; std::getline(list, name);) {
    if (name.empty()) continue;
    ++locales;
    std::vector<std::string> env = {locpath, "LC_ALL=" + name};
    for (const auto &found : {platform_mismatches(env), listing_mismatches(PROGRAM, env)}) {
      for (const auto &m : found) std::printf("mismatch %s %s\n", name.c_str(), m.c_str());
      mismatches += found.size();
    }
  }
  std::printf("%zu locales, %zu comparisons, %zu mismatches\n", locales,
              locales * comparisons_per_environment(), mismatches);
  EXPECT_GT(locales, 0U);
  EXPECT_EQ(mismatches, 0U);
}

} // namespace
