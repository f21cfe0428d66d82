// SPDX-License-Identifier: MIT
// The documents: the README's and the man page's tables are the ones printed from the
// platform's own lists, and the version is one value wherever it is written.
#include <gtest/gtest.h>
#include <regex>

#include "files.h"
#include "process.h"

namespace {

// The block between the lines `open` and `close`.
std::string block(const std::string &text, const std::string &open, const std::string &close) {
  auto begin = text.find(open + "\n");
  auto end = text.find(close);
  if (begin == std::string::npos || end == std::string::npos) return "no block " + open;
  begin += open.size() + 1;
  return text.substr(begin, end - begin);
}

TEST(Documents, TablesArePrintedFromThePlatformsLists) {
  const std::string readme = read_file(README);
  const std::string man_template = read_file(MAN_TEMPLATE);
  for (std::string table : {"items", "codes"}) {
    SCOPED_TRACE(table + "; refresh them: cmake --build build --target refresh-tables");
    auto markdown = run({TABLES, table}, {});
    EXPECT_EQ(markdown.status, 0);
    EXPECT_EQ(block(readme, "<!-- " + table + " -->", "<!-- /" + table + " -->"), markdown.out);
    auto man = run({TABLES, table, "man"}, {});
    EXPECT_EQ(block(man_template, ".\\\" <!-- " + table + " -->", ".\\\" <!-- /" + table + " -->"), man.out);
  }
}

// The first entry of NEWS.md and of the Debian changelog, and the man page's title line.
TEST(Documents, TheVersionIsOneValue) {
  std::smatch m;
  const std::string news = read_file(NEWS);
  ASSERT_TRUE(std::regex_search(news, m, std::regex("\n## ([^ ]+) \\(([0-9-]+)\\)")));
  EXPECT_EQ(m[1], PROJECT_VERSION);
  const std::string release_date = m[2];
  const std::string changelog = read_file(DEBIAN_CHANGELOG);
  ASSERT_TRUE(std::regex_search(changelog, m, std::regex("^locale-items \\(([^)]+)\\)")));
  EXPECT_EQ(m[1], PROJECT_VERSION);
  const std::string page = read_file(MAN_PAGE);
  ASSERT_TRUE(
      std::regex_search(page, m, std::regex("\n\\.TH LOCALE-ITEMS 1 ([0-9-]+) \"locale-items ([^\"]+)\"")));
  EXPECT_EQ(m[2], PROJECT_VERSION);
  // A builder's SOURCE_DATE_EPOCH stands for the release's date.
  if (std::getenv("SOURCE_DATE_EPOCH") == nullptr) {
    EXPECT_EQ(m[1], release_date);
  }
}

} // namespace
