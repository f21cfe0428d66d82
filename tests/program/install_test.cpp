// SPDX-License-Identifier: MIT
// `cmake --install` puts the program and its man page under a prefix, and the installed
// program lists like the built one. It installs from a build folder of its own, as an install
// writes its manifest into the build folder, which is the developer's.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"

TEST(Install, InstallsTheProgramAndItsManPage) {
  // A folder of this run's own: suites may run at once, and another user's leftover stays.
  std::string pattern = testing::TempDir() + "locale-items-prefix.XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string prefix = pattern + "/installed";
  const std::string build = pattern + "/build";
  const std::vector<std::string> env = {"PATH=/usr/bin:/bin"};
  run_options building;
  building.timeout_seconds = 120;
  for (const auto &step : std::vector<std::vector<std::string>>{
           {CMAKE_COMMAND, "-S", SOURCE_DIR, "-B", build, "-DBUILD_TESTING=OFF",
            std::string("-DCMAKE_CXX_COMPILER=") + CXX_COMPILER},
           {CMAKE_COMMAND, "--build", build},
           {CMAKE_COMMAND, "--install", build, "--prefix", prefix}}) {
    auto r = run(step, env, building);
    ASSERT_EQ(r.status, 0) << step[1] << ": " << r.out << r.err;
  }

  auto installed = run({prefix + "/bin/locale-items"}, {"LC_ALL=C"});
  auto built = run({PROGRAM}, {"LC_ALL=C"});
  EXPECT_EQ(installed.status, 0);
  EXPECT_EQ(installed.out, built.out);
  EXPECT_EQ(installed.err, built.err);

  std::string page = read_file(prefix + "/share/man/man1/locale-items.1");
  EXPECT_EQ(page, read_file(MAN_PAGE));
  EXPECT_NE(page.find(".TH LOCALE-ITEMS 1"), std::string::npos);
  EXPECT_EQ(page.find('@'), std::string::npos) << "a placeholder is left";
  std::filesystem::remove_all(pattern);
}
