// SPDX-License-Identifier: MIT
// The documents: what the README, the item table's page and the man page share is what the
// tables program prints (from the platform's own lists, or its own texts), and the version is
// one value wherever it is written.
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <utility>

#include "tests/support/files.h"
#include "tests/support/process.h"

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
  const std::string man_template = read_file(MAN_TEMPLATE);
  const std::pair<std::string, const char *> blocks[] = {
      {"items", ITEMS_PAGE}, {"codes", README}, {"locale", README}, {"troubleshooting", README}};
  for (const auto &[table, page] : blocks) {
    SCOPED_TRACE(table + "; refresh them: cmake --build build --target refresh-tables");
    auto markdown = run({TABLES, table}, {});
    EXPECT_EQ(markdown.status, 0);
    EXPECT_EQ(block(read_file(page), "<!-- " + table + " -->", "<!-- /" + table + " -->"), markdown.out);
    auto man = run({TABLES, table, "man"}, {});
    EXPECT_EQ(block(man_template, ".\\\" <!-- " + table + " -->", ".\\\" <!-- /" + table + " -->"), man.out);
  }
}

// The text of `text` that follows the first `before` and ends at the next `until`; "none" when
// `before` is not there.
std::string after(const std::string &text, const std::string &before, char until) {
  auto at = text.find(before);
  if (at == std::string::npos) return "none";
  at += before.size();
  return text.substr(at, text.find(until, at) - at);
}

// The first entry of NEWS.md and of the Debian changelog, and the man page's title line.
TEST(Documents, TheVersionIsOneValue) {
  const std::string news = read_file(NEWS);
  EXPECT_EQ(after(news, "\n## ", ' '), PROJECT_VERSION);
  const std::string release_date = after(news, "\n## " PROJECT_VERSION " (", ')');
  EXPECT_EQ(after(read_file(DEBIAN_CHANGELOG), "locale-items (", ')'), PROJECT_VERSION);
  // .TH LOCALE-ITEMS 1 <date> "locale-items <version>" "User Commands"
  const std::string title = after(read_file(MAN_PAGE), "\n.TH LOCALE-ITEMS 1 ", '\n');
  EXPECT_EQ(after(title, "\"locale-items ", '"'), PROJECT_VERSION) << title;
  // A builder's SOURCE_DATE_EPOCH stands for the release's date.
  if (std::getenv("SOURCE_DATE_EPOCH") == nullptr) {
    EXPECT_EQ(title.substr(0, title.find(' ')), release_date) << title;
  }
}

} // namespace
