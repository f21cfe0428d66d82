// SPDX-License-Identifier: MIT
// The listing's way out, on streams that misbehave as real ones do: a write that takes part
// of what it is given, a write interrupted by a signal, a write that fails after a short one;
// and a real terminal, where the lines leave one by one, against a file, where the listing
// leaves in one piece.
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/files.h"
#include "tests/support/listing_expectations.h"
#include "tests/support/process.h"

namespace {

// Texts too long for their lines: the listing has messages among its lines.
const std::vector<std::string> with_messages = {"LOCPATH=" TEST_LOCALES, "LC_ALL=xx_XX.UTF-8"};

std::string scratch(const std::string &what) {
  return testing::TempDir() + what + "." + std::to_string(getpid());
}

// The program with write_faults standing in front of its writes; `disturbed` says how many it
// disturbed, 0 where it could not stand in front of them, or where the program was killed.
struct faulty_run {
  run_result result;
  long disturbed = 0;
};

faulty_run run_with_faults(const char *faults, const run_options &options = {}) {
  std::string report = scratch("write-faults");
  std::vector<std::string> env = with_messages;
  env.insert(env.end(), {"LD_PRELOAD=" WRITE_FAULTS, std::string("WRITE_FAULTS=") + faults,
                         "WRITE_FAULTS_REPORT=" + report, "ASAN_OPTIONS=verify_asan_link_order=0"});
  faulty_run r{run({PROGRAM}, env, options)};
  std::ifstream(report) >> r.disturbed;
  std::remove(report.c_str());
  return r;
}

const char *const own_write =
    "the program writes through a write of its own (a sanitizer's), which no preloaded library can stand in "
    "front of";

// Short and interrupted writes lose nothing and send nothing twice.
TEST(Output, ShortAndInterruptedWritesLoseNothing) {
  auto undisturbed = run({PROGRAM}, with_messages);
  ASSERT_EQ(undisturbed.status, 0);
  for (const char *faults : {"short", "eintr"}) {
    SCOPED_TRACE(faults);
    auto [r, disturbed] = run_with_faults(faults);
    if (disturbed == 0) GTEST_SKIP() << own_write;
    EXPECT_EQ(r.out, undisturbed.out);
    EXPECT_EQ(r.err, undisturbed.err);
    EXPECT_EQ(r.status, 0);
  }
}

// A write that returns 0 makes no progress: trying it again would spin for ever, so it fails
// as a full device does, on either stream.
TEST(Output, AWriteThatWritesNothingFailsAsAFullDevice) {
  auto undisturbed = run({PROGRAM}, with_messages);
  const struct {
    const char *faults;
    std::string out, err;
  } cases[] = {
      {"zero-1", "", undisturbed.err + shown::write_error("No space left on device")},
      {"zero-2", undisturbed.out, ""},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.faults);
    run_options options;
    options.timeout_seconds = 5;
    auto [r, disturbed] = run_with_faults(k.faults, options);
    ASSERT_FALSE(r.timed_out); // killed, it leaves no report
    if (disturbed == 0) GTEST_SKIP() << own_write;
    EXPECT_EQ(r.out, k.out);
    EXPECT_EQ(r.err, k.err);
    EXPECT_EQ(r.status, 1);
  }
}

// A file that may grow no further takes what fits, then the write fails: the listing is cut
// there, nothing is written twice, and the failure is reported, with status 1.
TEST(Output, AWriteThatFailsAfterAShortOneIsReported) {
  auto undisturbed = run({PROGRAM}, with_messages);
  for (long limit : {1L, 1000L, static_cast<long>(undisturbed.out.size()) - 1}) {
    SCOPED_TRACE(limit);
    run_options options;
    options.out = output_to::file;
    options.out_file = scratch("limited-listing");
    options.file_size_limit = limit;
    auto r = run({PROGRAM}, with_messages, options);
    EXPECT_EQ(read_file(options.out_file), undisturbed.out.substr(0, static_cast<size_t>(limit)));
    EXPECT_EQ(r.err, undisturbed.err + shown::write_error("File too large"));
    EXPECT_EQ(r.status, 1);
    std::remove(options.out_file.c_str());
  }
}

// Both streams to one place: on a terminal each message stands where its item's line would
// be; in a file or a pipe the messages come first and the listing follows in one piece.
TEST(Output, ATerminalGetsTheLinesOneByOne) {
  auto expected = expected_listing_of(with_messages);
  ASSERT_FALSE(expected.messages.empty());
  run_options terminal;
  terminal.out = output_to::terminal;
  terminal.err = output_to::with_out;
  auto on_terminal = run({PROGRAM}, with_messages, terminal);
  EXPECT_EQ(on_terminal.out, expected.on_terminal());
  EXPECT_EQ(on_terminal.status, 0);

  run_options file;
  file.out = output_to::file;
  file.out_file = scratch("listing");
  file.err = output_to::with_out;
  auto in_file = run({PROGRAM}, with_messages, file);
  EXPECT_EQ(read_file(file.out_file), expected.err + expected.out());
  EXPECT_EQ(in_file.status, 0);
  std::remove(file.out_file.c_str());
}

} // namespace
