// SPDX-License-Identifier: MIT
// The real program, end to end.
#include <gtest/gtest.h>
#include <sstream>

#include "tests/support/against_locale_k.h"
#include "tests/support/files.h"
#include "tests/support/listing_expectations.h"
#include "tests/support/process.h"
#include "tests/support/sanitizers.h"
#include "tests/support/user_facing.h"

namespace {

run_result listing(const std::vector<std::string> &env, const run_options &options = {}) {
  return run({PROGRAM}, env, options);
}

// Loading the C++ runtime library costs more instructions than a whole listing: the program
// needs the C library alone, which one call that may throw (a std::string_view::substr) ends.
TEST(Program, NeedsNoLibraryButTheCLibrary) {
  if (address_sanitizer) GTEST_SKIP() << "the sanitizers' runtimes are libraries of their own";
  auto r = run({"/usr/bin/readelf", "--dynamic", PROGRAM}, {});
  ASSERT_EQ(r.status, 0) << r.err;
  std::stringstream lines(r.out);
  int needed = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("(NEEDED)") == std::string::npos) continue;
    ++needed;
    EXPECT_NE(line.find("[libc.so."), std::string::npos) << line;
  }
  EXPECT_EQ(needed, 1);
}

TEST(Program, ListsTheCLocale) {
  auto mismatches = listing_mismatches(PROGRAM, {"LC_ALL=C"});
  EXPECT_TRUE(mismatches.empty()) << joined(mismatches);
  auto r = listing({"LC_ALL=C"});
  // The lines POSIX fixes, whatever the C library's version.
  std::stringstream fixed(read_file(std::string(FIXTURES) + "/c_listing.txt"));
  // Each in the listing, in the order of the fixture, which is the order of the items.
  size_t at = 0;
  for (std::string line; std::getline(fixed, line);) {
    size_t found = r.out.find("\n" + line + "\n", at);
    EXPECT_NE(found, std::string::npos) << line << " is not listed, or not in its place";
    if (found != std::string::npos) at = found + line.size() + 1;
  }
}

TEST(Program, ListsGeneratedLocalesAsLocaleKSeesThem) {
  for (const char *name : {"de_DE.UTF-8", "fr_FR.ISO-8859-1", "ja_JP.UTF-8", "xx_XX.UTF-8"}) {
    auto mismatches = listing_mismatches(PROGRAM, {"LOCPATH=" TEST_LOCALES, std::string("LC_ALL=") + name});
    EXPECT_TRUE(mismatches.empty()) << name << ":\n" << joined(mismatches);
  }
}

TEST(Program, ShowsTheEdgesOfALine) {
  auto r = listing({"LOCPATH=" TEST_LOCALES, "LC_ALL=xx_XX.UTF-8"});
  EXPECT_NE(r.out.find("\n107\t>  <\n"), std::string::npos); // two spaces stay visible
  EXPECT_EQ(r.out.find("\n103\t"), std::string::npos);       // an empty text has no line
  EXPECT_EQ(r.out.find("\n105\t"), std::string::npos);       // fifty bytes do not fit
  EXPECT_NE(r.out.find("\n121\t>a\x7f\x82<\n"), std::string::npos);
  EXPECT_EQ(r.err, expected_listing_of({"LOCPATH=" TEST_LOCALES, "LC_ALL=xx_XX.UTF-8"}).err);
  EXPECT_NE(r.err.find(shown::too_long), std::string::npos);
  EXPECT_EQ(r.status, 0);
}

TEST(Program, AMissingLocaleFailsEveryLookupButNotTheProgram) {
  auto r = listing({"LANG=xx_YY.UTF-8"});
  EXPECT_EQ(r.out, shown::header);
  EXPECT_EQ(r.err, every_lookup_failing("UniCreateLocaleObject", shown::code::not_installed));
  EXPECT_EQ(r.status, 0);
}

TEST(Program, AListingThatCannotBeWrittenFails) {
  run_options full;
  full.out = output_to::dev_full;
  auto r = listing({"LC_ALL=C"}, full);
  EXPECT_EQ(r.err, expected_listing_of({"LC_ALL=C"}).err + shown::write_error("No space left on device"));
  EXPECT_EQ(r.status, 1);
}

} // namespace
