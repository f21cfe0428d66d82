// The README's tables are the ones printed from the platform's own lists.
#include <gtest/gtest.h>

#include "files.h"
#include "process.h"

namespace {

std::string readme() { return read_file(README); }

// The block between <!-- marker --> and <!-- /marker -->.
std::string block(const std::string &text, const std::string &marker) {
  std::string open = "<!-- " + marker + " -->\n";
  auto begin = text.find(open);
  auto end = text.find("<!-- /" + marker + " -->");
  if (begin == std::string::npos || end == std::string::npos) return "no block " + marker;
  begin += open.size();
  return text.substr(begin, end - begin);
}

TEST(Readme, TablesArePrintedFromThePlatformsLists) {
  for (const char *table : {"items", "codes"}) {
    auto printed = run({TABLES, table}, {});
    EXPECT_EQ(printed.status, 0);
    EXPECT_EQ(block(readme(), table), printed.out)
        << "refresh the README's table with the output of build/tables " << table;
  }
}

} // namespace
