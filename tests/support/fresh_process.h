// SPDX-License-Identifier: MIT
// A scenario run in a process of its own, started afresh from the test program, so that what
// the platform keeps for the life of a process (the selected locale, kept causes, converters)
// is what the scenario itself left, whatever tests ran before it.
#ifndef FRESH_PROCESS_H
#define FRESH_PROCESS_H

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// `scenario` returns what went wrong, nothing when all went as it should.
inline void in_fresh_process(const std::function<std::string()> &scenario) {
  // The threadsafe style starts the test program again for the one test, rather than forking.
  testing::GTEST_FLAG(death_test_style) = "threadsafe";
  EXPECT_EXIT(
      {
        std::string wrong = scenario();
        std::fputs(wrong.c_str(), stderr);
        std::_Exit(wrong.empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

#endif
