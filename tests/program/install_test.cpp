// `cmake --install` puts the program and its man page under a prefix, and the installed
// program lists like the built one.
#include <gtest/gtest.h>

#include "files.h"
#include "process.h"

TEST(Install, InstallsTheProgramAndItsManPage) {
  std::string prefix = testing::TempDir() + "locale-items-prefix";
  run({"/bin/rm", "-rf", prefix}, {});
  auto installing = run({CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", prefix}, {"PATH=/usr/bin:/bin"});
  ASSERT_EQ(installing.status, 0) << installing.out << installing.err;

  auto installed = run({prefix + "/bin/locale-items"}, {"LC_ALL=C"});
  auto built = run({PROGRAM}, {"LC_ALL=C"});
  EXPECT_EQ(installed.status, 0);
  EXPECT_EQ(installed.out, built.out);
  EXPECT_EQ(installed.err, built.err);

  std::string page = read_file(prefix + "/share/man/man1/locale-items.1");
  ASSERT_FALSE(page.empty());
  EXPECT_NE(page.find(".TH LOCALE-ITEMS 1"), std::string::npos);
  // Both tables as the platform's lists print them.
  for (const char *table : {"items", "codes"}) {
    auto printed = run({TABLES, table, "man"}, {});
    EXPECT_NE(page.find(printed.out), std::string::npos) << table;
  }
  EXPECT_EQ(page.find("@ITEM_TABLE@"), std::string::npos);
  EXPECT_EQ(page.find("@CODE_TABLE@"), std::string::npos);
  run({"/bin/rm", "-rf", prefix}, {});
}
