// SPDX-License-Identifier: MIT
// The real driver built on the scripted platform, run as a process.
#include <csignal>
#include <gtest/gtest.h>

#include "tests/support/listing_expectations.h"
#include "tests/support/process.h"

namespace {

// The script travels in an environment variable, its steps parted by semicolons, and each call
// starts a new process, so no step carries over to the next run.
run_result listing(const std::string &script) {
  return run({SCRIPTED_LISTING}, {"SCRIPTED_PLATFORM=" + script});
}

// Both ends are included: lines_from(1, 2) gives the lines of items 1 and 2, with the text the
// scripted platform gives an item no step changes.
std::string lines_from(int first, int last) {
  std::string s;
  for (int n = first; n <= last; ++n) s += std::to_string(n) + "\t>item " + std::to_string(n) + "<\n";
  return s;
}

// Items 1 to 136 are each tried once, in order, and 137 is not.
TEST(Listing, PrintsTheHeaderThenOneLinePerItemFrom1To136) {
  auto r = listing("");
  EXPECT_EQ(r.out, shown::header + lines_from(1, shown::item_count));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

TEST(Listing, LeavesGapsForFailedAndEmptyItemsAndGoesOn) {
  // In a fail step the code comes before the item: "6 5" fails item 5 with code 6.
  auto r = listing("fail UniQueryLocaleItem 6 5;text 7=;fail UniFreeMem 3 9;fail UniUconvFromUcs 2 11;"
                   "text 3=  ;text 4=\x84\xe1;text 136=last");
  // Items 5, 7, 9 and 11 have no line; a failed UniFreeMem alone costs item 9 its line.
  std::string expected = shown::header + lines_from(1, 2) + "3\t>  <\n" + "4\t>\x84\xe1<\n" +
                         "6\t>item 6<\n" + "8\t>item 8<\n" + "10\t>item 10<\n" + lines_from(12, 135) +
                         "136\t>last<\n";
  EXPECT_EQ(r.out, expected);
  // Messages follow item order, 5, 9, 11; the empty item 7 adds none.
  EXPECT_EQ(r.err, shown::failure("UniQueryLocaleItem", 6) + shown::failure("UniFreeMem", 3) +
                       shown::failure("UniUconvFromUcs", 2) + shown::not_converted);
  EXPECT_EQ(r.status, 0);
}

TEST(Listing, EveryLookupFailingLeavesTheHeaderAndStatusZero) {
  // With no item number after the code, the failure meets every item.
  auto r = listing("fail UniCreateUconvObject 8");
  EXPECT_EQ(r.out, shown::header);
  EXPECT_EQ(r.err, every_lookup_failing("UniCreateUconvObject", 8));
  EXPECT_EQ(r.status, 0);
}

} // namespace
