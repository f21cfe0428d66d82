// SPDX-License-Identifier: MIT
// The program with each of its allocations failing in turn, as a host out of memory would
// fail it: it neither crashes nor hangs, prints only lines of the undisturbed listing, names
// the lack of memory for every item it lost, and still ends with status 0.
#include <algorithm>
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "tests/support/broken_setups.h"
#include "tests/support/glibc_set_ups.h"
#include "tests/support/process.h"
#include "tests/support/sanitizers.h"
#include "tests/support/user_facing.h"

namespace {

std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

struct counted_run {
  run_result result;
  long allocations;
  bool refused_at_exit; // the C library still refused the selected locale when the program ended
};

// The shim is preloaded into the program alone, not into what sets it up.
counted_run run_failing(const std::vector<std::string> &env, long k, const set_up_runner &in_set_up) {
  std::string report =
      testing::TempDir() + "allocations." + std::to_string(getpid()) + "." + std::to_string(k);
  std::remove(report.c_str());
  std::vector<std::string> argv = {
      "/usr/bin/env", std::string("LD_PRELOAD=") + FAIL_ALLOCATION, "FAIL_ALLOCATION=" + std::to_string(k),
      "FAIL_ALLOCATION_REPORT=" + report,
      // A sanitizer's runtime would rather be first; here the shim stands before it.
      "ASAN_OPTIONS=verify_asan_link_order=0", PROGRAM};
  counted_run r{run(in_set_up ? in_set_up(argv) : argv, env), -1, false};
  std::ifstream(report) >> r.allocations >> r.refused_at_exit;
  std::remove(report.c_str());
  return r;
}

// The runs for every k, a few at a time.
std::vector<counted_run> runs_failing(const std::vector<std::string> &env, long allocations,
                                      const set_up_runner &in_set_up) {
  std::vector<counted_run> results(static_cast<size_t>(allocations));
  std::atomic<long> next{1};
  std::vector<std::thread> workers;
  unsigned count = std::max(2U, std::thread::hardware_concurrency());
  workers.reserve(count);
  for (unsigned w = 0; w < count; ++w)
    workers.emplace_back([&] {
      for (long k; (k = next++) <= allocations;)
        results[static_cast<size_t>(k - 1)] = run_failing(env, k, in_set_up);
    });
  for (auto &w : workers) w.join();
  return results;
}

// A locale the environment selects, and the set-up of the system's folders it needs, if any.
struct selection {
  std::string what;
  std::vector<std::string> env;
  set_up_runner in_set_up; // null for none: the program alone
};

TEST(AllocationFailure, EveryFailedAllocationIsReportedAndTheListingGoesOn) {
  std::vector<selection> selections = {
      {"C.UTF-8", {"LC_ALL=C.UTF-8"}, nullptr},
      {"de_DE.UTF-8", {"LOCPATH=" TEST_LOCALES, "LC_ALL=de_DE.UTF-8"}, nullptr},
  };
  // Loading a converter module doubles the allocations, and a sanitizer's start costs more
  // than the whole run: those locales only in the plain build. In xx_VN a list outgrows its
  // block in the middle of a text, while its CP1258 decoder keeps a letter back: the next
  // text must not begin with it.
  if (!address_sanitizer) {
    selections.push_back({"fr_FR.ISO-8859-1", {"LOCPATH=" TEST_LOCALES, "LC_ALL=fr_FR.ISO-8859-1"}, nullptr});
    selections.push_back({"xx_VN.CP1258", {"LOCPATH=" TEST_LOCALES, "LC_ALL=xx_VN.CP1258"}, nullptr});
  }
  // Refused locales, whose files the platform searches itself, allocating as it goes: a missing
  // one; a damaged one in the second folder of LOCPATH, after one that lacks it; and, where the
  // system's folders can be made, a missing one whose alias names another missing one, looked
  // for in the system's archive too, which LOCPATH unset lets the C library read.
  selections.push_back({"missing", {"LOCPATH=" TEST_LOCALES, "LC_ALL=xx_YY.UTF-8"}, nullptr});
  selections.push_back({"damaged, in the second folder",
                        {"LOCPATH=" + scratch_folder() + ":" + damaged_locale("de_DE.UTF-8", "LC_TIME", 100),
                         "LC_ALL=de_DE.UTF-8"},
                        nullptr});
  if (private_archive_unavailable().empty()) {
    prepared p =
        made({"",
              "cp " + archive_of({"xx_GR.UTF-8"}) + " $S/locale-archive && aliases 'xx_yy xx_ZZ.UTF-8\\n'",
              {}});
    p.env.emplace_back("LC_ALL=xx_yy");
    selections.push_back({"missing, by an alias, with the archive", p.env, p.in_set_up});
  }
  // A lack of memory is 3, but where glibc itself refuses the locale for good after an
  // allocation of its own failed: it then says ENOENT while the files are there, and no probe
  // can tell a lack that has passed, so the refusal reads 11.
  auto names_no_memory = [](const std::string &line, bool refused_for_good) {
    auto ends_with_code = [&](unsigned code) {
      return line.ends_with(shown::failure_middle + std::to_string(code));
    };
    return ends_with_code(shown::code::no_memory) ||
           (refused_for_good && ends_with_code(shown::code::load_failed));
  };
  for (const auto &[what, env, in_set_up] : selections) {
    SCOPED_TRACE(what);
    auto undisturbed = run_failing(env, 0, in_set_up);
    ASSERT_EQ(undisturbed.result.status, 0) << undisturbed.result.err;
    if (undisturbed.allocations <= 0)
      GTEST_SKIP() << "the program allocates through an allocator of its own (a sanitizer's), which no "
                      "preloaded library can stand in front of";
    auto listed = lines_of(undisturbed.result.out);
    std::set<std::string> listing(listed.begin(), listed.end());
    auto undisturbed_messages = lines_of(undisturbed.result.err);
    auto results = runs_failing(env, undisturbed.allocations, in_set_up);
    for (long k = 1; k <= undisturbed.allocations; ++k) {
      SCOPED_TRACE("allocation " + std::to_string(k));
      const auto &counted = results[static_cast<size_t>(k - 1)];
      const auto &r = counted.result;
      ASSERT_FALSE(r.timed_out);
      ASSERT_EQ(r.signal, 0) << r.err;
      EXPECT_EQ(r.status, 0) << r.err;
      auto out = lines_of(r.out);
      for (const auto &line : out) EXPECT_TRUE(listing.count(line) == 1) << line;
      // One allocation failed, so one item at most is lost, and a message names the lack of
      // memory for it in place of its line or of its message in the undisturbed listing (a
      // text too long for a line); an empty text has neither. The lack does not last: every
      // other item is as in the undisturbed listing, unless glibc itself remembers the load
      // that failed and refuses the locale for good, which the preloaded library asks it at
      // exit.
      size_t lost = listed.size() - out.size();
      bool refused_for_good = counted.refused_at_exit && !undisturbed.refused_at_exit;
      size_t named = 0;
      std::multiset<std::string> expected_anyway(undisturbed_messages.begin(), undisturbed_messages.end());
      for (const auto &line : lines_of(r.err)) {
        if (names_no_memory(line, refused_for_good))
          ++named;
        else if (auto found = expected_anyway.find(line); found != expected_anyway.end())
          expected_anyway.erase(found);
        else
          ADD_FAILURE() << "a message that names no lack of memory: " << line;
      }
      if (refused_for_good) {
        EXPECT_EQ(named, static_cast<size_t>(shown::item_count));
        continue;
      }
      EXPECT_LE(named, 1U);
      // A failure's report is one line with its code, and a text too long one more.
      auto reports_missing = std::ranges::count_if(expected_anyway, [](const std::string &line) {
        return line.find(shown::failure_middle) != std::string::npos;
      });
      if (undisturbed.refused_at_exit) {
        // A refused locale: the lack stands in place of the undisturbed code of one item at most,
        // and no other code is allowed.
        EXPECT_EQ(static_cast<size_t>(reports_missing), named);
      } else {
        EXPECT_LE(lost + static_cast<size_t>(reports_missing), named);
      }
      if (HasFailure()) return;
    }
  }
}

// glibc reports a converter module, or a locale file, that it could not map for a lack of
// address space as absent: every limit from one too small to start the program to one that
// lists everything loses items only to a lack of memory, never to "no converter" or "not
// installed". EUC-JP's converter module is the larger part there, de_DE.UTF-8's LC_COLLATE
// (2.5 MB) here. glibc 2.31 also gives up a locale file that it opened, under a limit, with no
// mapping that fails: that file is there and was not loaded, as glibc's own trace tells.
TEST(AllocationFailure, TooLittleAddressSpaceOrDataIsALackOfMemory) {
  if (address_sanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here";
  // The address space, and the data segment alone, which counts no mapping without write
  // access: a converter's second library (EUC-JP's libJIS) fails to map its data there.
  const struct {
    const char *limit;
    long from, to, step; // KiB
  } limits[] = {{"ulimit -v", 1000, 64000, 100}, {"ulimit -d", 100, 4000, 4}};
  for (const auto &l : limits)
    for (const char *selection : {"LC_ALL=ja_JP.EUC-JP", "LC_ALL=de_DE.UTF-8"}) {
      SCOPED_TRACE(std::string(l.limit) + ", " + selection);
      const std::vector<std::string> env = {"LOCPATH=" TEST_LOCALES, selection};
      size_t short_runs = 0;
      size_t lacks = 0;
      bool listed_whole = false;
      for (long kib = l.from; kib <= l.to && !listed_whole; kib += l.step) {
        auto r = run(
            {"/bin/sh", "-c", std::string(l.limit) + " " + std::to_string(kib) + " && exec " PROGRAM}, env);
        if (r.status == 127) continue; // too small for the dynamic loader
        SCOPED_TRACE(std::string(l.limit) + " " + std::to_string(kib));
        ASSERT_EQ(r.status, 0) << r.err;
        bool lost = false;
        for (const auto &line : lines_of(r.err)) {
          if (line.find(shown::failure_middle) == std::string::npos || line.starts_with("UniUconvFromUcs"))
            continue;
          bool lack = line.ends_with(shown::failure_middle + std::to_string(shown::code::no_memory));
          bool not_loaded = line.starts_with("UniCreateLocaleObject") &&
                            line.ends_with(shown::failure_middle + std::to_string(shown::code::load_failed));
          EXPECT_TRUE(lack || not_loaded) << line;
          lacks += lack ? 1 : 0;
          lost = true;
        }
        short_runs += lost ? 1 : 0;
        listed_whole = !lost;
      }
      EXPECT_TRUE(listed_whole);
      EXPECT_GT(short_runs, 0U);
      EXPECT_GT(lacks, 0U);
    }
}

} // namespace
