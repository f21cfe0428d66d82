// SPDX-License-Identifier: MIT
// The real program started in hostile environments: it never crashes or hangs, and it ends
// with the listing or the documented messages and exit status.
#include <csignal>
#include <gtest/gtest.h>

#include "tests/support/listing_expectations.h"
#include "tests/support/process.h"
#include "tests/support/sanitizers.h"
#include "tests/support/user_facing.h"

namespace {

const std::string locales = TEST_LOCALES;
const std::string long_name(65536, 'a');

enum class expect {
  c_listing,      // the listing of the C locale
  c_utf8_listing, // the listing of C.UTF-8
  not_installed,  // every lookup fails: the locale is not installed
  bad_name,       // every lookup fails: the C library rejects the name
  write_error,    // the listing cannot be written: a message and status 1
  messages_lost,  // the messages cannot be written: the header alone, and status 1
  sigpipe,        // ended by SIGPIPE, as a pipeline's writer is
  // every lookup fails, each message leaving at once, then SIGPIPE as the listing leaves
  messages_then_sigpipe,
};

struct hostile_case {
  const char *name;
  std::vector<std::string> env;
  expect outcome;
  output_to out = output_to::pipe;
  output_to err = output_to::pipe;
  bool ignore_sigpipe = false;
  const char *reason = "";
  long stack_kib = 0;
};

std::vector<hostile_case> cases() {
  std::vector<hostile_case> c;
  const struct {
    const char *name;
    std::string value;
    expect outcome;
  } names[] = {
      {"empty", "", expect::c_listing},
      {"missing locale", "xx_YY.UTF-8", expect::not_installed},
      {"64 KiB of letters", long_name, expect::bad_name},
      {"a slash", "de_DE.UTF-8/..", expect::bad_name},
      {"dot dot", "..", expect::bad_name},
      {"invalid UTF-8", "xx_YY.\xff\xfe", expect::not_installed},
  };
  for (const char *var : {"LANG", "LC_ALL", "LC_TIME"}) {
    for (const auto &n : names) {
      std::string setting = var;
      setting += '=';
      setting += n.value;
      c.push_back({.name = n.name, .env = {setting}, .outcome = n.outcome});
    }
  }
  for (const std::string &path : {std::string(), std::string("/nonexistent/locales"), testing::TempDir()}) {
    c.push_back({.name = "LOCPATH, system locale",
                 .env = {"LOCPATH=" + path, "LANG=C.UTF-8"},
                 .outcome = expect::c_utf8_listing});
    c.push_back({.name = "LOCPATH, locale not there",
                 .env = {"LOCPATH=" + path, "LANG=xx_YY.UTF-8"},
                 .outcome = expect::not_installed});
  }
  c.push_back({.name = "standard output closed",
               .env = {"LC_ALL=C"},
               .outcome = expect::write_error,
               .out = output_to::closed,
               .reason = "Bad file descriptor"});
  c.push_back({.name = "/dev/full",
               .env = {"LC_ALL=C"},
               .outcome = expect::write_error,
               .out = output_to::dev_full,
               .reason = "No space left on device"});
  c.push_back({.name = "reader gone",
               .env = {"LC_ALL=C"},
               .outcome = expect::sigpipe,
               .out = output_to::reader_gone});
  c.push_back({.name = "reader gone, SIGPIPE ignored",
               .env = {"LC_ALL=C"},
               .outcome = expect::write_error,
               .out = output_to::reader_gone,
               .ignore_sigpipe = true,
               .reason = "Broken pipe"});
  // Messages that cannot be written: a failure reported nowhere is not a success.
  c.push_back({.name = "standard error closed",
               .env = {"LANG=xx_YY.UTF-8"},
               .outcome = expect::messages_lost,
               .err = output_to::closed});
  c.push_back({.name = "standard error on /dev/full",
               .env = {"LANG=xx_YY.UTF-8"},
               .outcome = expect::messages_lost,
               .err = output_to::dev_full});
  c.push_back({.name = "standard error's reader gone, SIGPIPE ignored",
               .env = {"LANG=xx_YY.UTF-8"},
               .outcome = expect::messages_lost,
               .err = output_to::reader_gone,
               .ignore_sigpipe = true});
  c.push_back({.name = "standard error's reader gone",
               .env = {"LANG=xx_YY.UTF-8"},
               .outcome = expect::sigpipe,
               .err = output_to::reader_gone});
  // Standard output alone decides whether the listing leaves line by line: its reader gone,
  // the messages reach the terminal before the listing meets SIGPIPE at its end.
  c.push_back({.name = "standard error a terminal, standard output's reader gone",
               .env = {"LANG=xx_YY.UTF-8"},
               .outcome = expect::messages_then_sigpipe,
               .out = output_to::reader_gone,
               .err = output_to::terminal});
  c.push_back({.name = "standard error closed, nothing to report",
               .env = {"LC_ALL=C.UTF-8"},
               .outcome = expect::c_utf8_listing,
               .err = output_to::closed});
  return c;
}

void check(const hostile_case &k, const run_result &c_listing, const run_result &c_utf8_listing) {
  run_options options;
  options.out = k.out;
  options.err = k.err;
  options.ignore_sigpipe = k.ignore_sigpipe;
  options.stack_kib = k.stack_kib;
  auto r = run({PROGRAM}, k.env, options);
  EXPECT_FALSE(r.timed_out);
  switch (k.outcome) {
  case expect::c_listing:
  case expect::c_utf8_listing: {
    const auto &reference = k.outcome == expect::c_listing ? c_listing : c_utf8_listing;
    EXPECT_EQ(r.out, reference.out);
    if (k.err == output_to::pipe) {
      EXPECT_EQ(r.err, reference.err);
    }
    EXPECT_EQ(r.status, 0);
    break;
  }
  case expect::not_installed:
  case expect::bad_name:
    EXPECT_EQ(r.out, shown::header);
    // Compared whole, shown in part: 136 lines alike.
    EXPECT_TRUE(r.err == every_lookup_failing("UniCreateLocaleObject", k.outcome == expect::not_installed
                                                                           ? shown::code::not_installed
                                                                           : shown::code::bad_locale_name))
        << r.err.substr(0, 200);
    EXPECT_EQ(r.status, 0);
    break;
  case expect::write_error:
    EXPECT_EQ(r.err, c_listing.err + shown::write_error(k.reason));
    EXPECT_EQ(r.status, 1);
    break;
  case expect::messages_lost:
    EXPECT_EQ(r.out, shown::header);
    EXPECT_EQ(r.status, 1);
    break;
  case expect::sigpipe:
    EXPECT_EQ(r.signal, SIGPIPE);
    // What came out before: the C listing's own messages, which leave one by one before the
    // listing, and no word of the broken pipe; with the messages' reader gone, the listing,
    // which leaves in one write at its end, had not left when the first message met SIGPIPE.
    if (k.err == output_to::pipe) {
      EXPECT_EQ(r.err, c_listing.err);
    }
    if (k.out == output_to::pipe) {
      EXPECT_EQ(r.out, "");
    }
    break;
  case expect::messages_then_sigpipe:
    EXPECT_EQ(r.signal, SIGPIPE);
    EXPECT_TRUE(r.err == every_lookup_failing("UniCreateLocaleObject", shown::code::not_installed))
        << r.err.substr(0, 200);
    break;
  }
}

TEST(HostileEnvironment, EndsWithTheListingOrTheDocumentedMessages) {
  auto c_listing = run({PROGRAM}, {"LC_ALL=C"});
  auto c_utf8_listing = run({PROGRAM}, {"LC_ALL=C.UTF-8"});
  ASSERT_EQ(c_listing.status, 0);
  ASSERT_EQ(c_utf8_listing.status, 0);
  for (const auto &k : cases()) {
    SCOPED_TRACE(std::string(k.name) + ": " + k.env[0].substr(0, 40));
    check(k, c_listing, c_utf8_listing);
  }
}

// A small stack is enough for the listing and for its failure messages. A sanitizer's
// runtime needs far more than the program, so this holds for the plain build only.
TEST(HostileEnvironment, SixteenKibOfStackAreEnough) {
  if (address_sanitizer) GTEST_SKIP() << "built with AddressSanitizer";
  auto c_listing = run({PROGRAM}, {"LC_ALL=C"});
  auto c_utf8_listing = run({PROGRAM}, {"LC_ALL=C.UTF-8"});
  const struct {
    const char *env;
    expect outcome;
  } cases[] = {{"LC_ALL=C", expect::c_listing}, {"LANG=xx_YY.UTF-8", expect::not_installed}};
  // Where the stack starts moves from run to run (address space layout randomisation), so a
  // program that only just fits fails one run in several: ten runs of each.
  constexpr int runs = 10;
  for (int i = 0; i < runs; ++i) {
    for (const auto &k : cases) {
      SCOPED_TRACE(k.env);
      check({.name = "16 KiB of stack", .env = {k.env}, .outcome = k.outcome, .stack_kib = 16}, c_listing,
            c_utf8_listing);
    }
  }
}

} // namespace
