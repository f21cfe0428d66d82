// The real driver built on the scripted platform, run as a process.
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "listing_expectations.h"
#include "process.h"

namespace {

// The listing runs as a separate process, so its script travels in an environment variable; extra
// adds further variables, such as the log's path.
run_result listing(const std::string &script, const std::vector<std::string> &extra = {}) {
  std::vector<std::string> env = {"SCRIPTED_PLATFORM=" + script};
  env.insert(env.end(), extra.begin(), extra.end());
  return run({SCRIPTED_LISTING}, env);
}

// Both ends are included: lines_from(1, 2) gives "1\t>item 1<\n2\t>item 2<\n".
std::string lines_from(int first, int last) {
  std::string s;
  for (int n = first; n <= last; ++n) s += std::to_string(n) + "\t>item " + std::to_string(n) + "<\n";
  return s;
}

TEST(Listing, PrintsTheHeaderThenOneLinePerItemFrom1To136) {
  std::string log = testing::TempDir() + "listing_queried.txt";
  // A log left by an earlier run must not mix with this one.
  std::remove(log.c_str());
  auto r = listing("", {"SCRIPTED_LOG=" + log});
  EXPECT_EQ(r.out, listing_header + lines_from(1, 136));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);

  // 136 is tried and 137 is not, each item once and in order.
  std::ifstream queried(log);
  // Comparing the whole log catches a missing, repeated or misplaced query alike.
  std::string expected;
  for (int n = 1; n <= 136; ++n) expected += std::to_string(n) + "\n";
  std::stringstream got;
  got << queried.rdbuf();
  EXPECT_EQ(got.str(), expected);
}

TEST(Listing, LeavesGapsForFailedAndEmptyItemsAndGoesOn) {
  // A fail entry gives the operation, its code and the item. Items 5, 9 and 11 fail and leave a
  // message each; item 7 is empty and is skipped silently. Item 9 was already converted when its
  // release failed, yet it is not printed. The spaces of item 3 and the high bytes of item 4 pass
  // through unchanged.
  auto r = listing("fail UniQueryLocaleItem 6 5;text 7=;fail UniFreeMem 3 9;fail UniUconvFromUcs 2 11;"
                   "text 3=  ;text 4=\x84\xe1;text 136=last");
  std::string expected = listing_header + lines_from(1, 2) + "3\t>  <\n" + "4\t>\x84\xe1<\n" +
                         "6\t>item 6<\n" + "8\t>item 8<\n" + "10\t>item 10<\n" + lines_from(12, 135) +
                         "136\t>last<\n";
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.err, "UniQueryLocaleItem error: return code = 6\n"
                   "UniFreeMem error: return code = 3\n"
                   "UniUconvFromUcs error: return code = 2\n"
                   "Unicode string was not completely converted\n");
  EXPECT_EQ(r.status, 0);
}

TEST(Listing, EveryLookupFailingLeavesTheHeaderAndStatusZero) {
  // With no item number the failure applies to every lookup.
  auto r = listing("fail UniCreateUconvObject 8");
  EXPECT_EQ(r.out, listing_header);
  EXPECT_EQ(r.err, every_lookup_failing("UniCreateUconvObject", 8));
  EXPECT_EQ(r.status, 0);
}

} // namespace
