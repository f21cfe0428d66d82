// SPDX-License-Identifier: MIT
// `cmake --install` puts the program and its man page under a prefix, and the installed
// program lists like the built one.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "files.h"
#include "process.h"

TEST(Install, InstallsTheProgramAndItsManPage) {
  // A folder of this run's own: suites may run at once, and another user's leftover stays.
  std::string pattern = testing::TempDir() + "locale-items-prefix.XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string prefix = pattern;
  auto installing = run({CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", prefix}, {"PATH=/usr/bin:/bin"});
  ASSERT_EQ(installing.status, 0) << installing.out << installing.err;

  auto installed = run({prefix + "/bin/locale-items"}, {"LC_ALL=C"});
  auto built = run({PROGRAM}, {"LC_ALL=C"});
  EXPECT_EQ(installed.status, 0);
  EXPECT_EQ(installed.out, built.out);
  EXPECT_EQ(installed.err, built.err);

  std::string page = read_file(prefix + "/share/man/man1/locale-items.1");
  EXPECT_EQ(page, read_file(MAN_PAGE));
  EXPECT_NE(page.find(".TH LOCALE-ITEMS 1"), std::string::npos);
  EXPECT_EQ(page.find('@'), std::string::npos) << "a placeholder is left";
  std::filesystem::remove_all(prefix);
}
