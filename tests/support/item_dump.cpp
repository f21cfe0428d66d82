// SPDX-License-Identifier: MIT
#include "tests/support/item_dump.h"

#include <gtest/gtest.h>
#include <sstream>

#include "tests/support/process.h"

// Runs the program and parses its output, one item to a line: number and return code in decimal,
// then the text's units in hexadecimal.
std::map<LocaleItem, dumped_item> platform_items(const std::vector<std::string> &env,
                                                 const std::vector<std::string> &argv) {
  auto r = run(argv, env);
  EXPECT_EQ(r.status, 0) << r.err;
  std::map<LocaleItem, dumped_item> items;
  std::stringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    LocaleItem n = 0;
    dumped_item item{};
    words >> n >> item.rc;
    unsigned unit = 0;
    while (words >> std::hex >> unit) item.text.push_back(static_cast<UniChar>(unit));
    items[n] = item;
  }
  // A repeated number overwrites its earlier entry, so this count exposes duplicates as well as
  // gaps.
  EXPECT_EQ(items.size(), static_cast<size_t>(loci_item_count));
  return items;
}
