// The real program started in hostile environments: it never crashes or hangs, and it ends
// with the listing or the documented messages and exit status.
#include <csignal>
#include <gtest/gtest.h>

#include "listing_expectations.h"
#include "process.h"
#include "unidef.h"

namespace {

const std::string locales = TEST_LOCALES;
const std::string long_name(65536, 'a');

enum class expect {
  c_listing,      // the listing of the C locale
  c_utf8_listing, // the listing of C.UTF-8
  not_installed,  // every lookup fails: the locale is not installed
  bad_name,       // every lookup fails: the C library rejects the name
  write_error,    // the listing cannot be written: a message and status 1
  sigpipe,        // ended by SIGPIPE, as a pipeline's writer is
};

// The last three fields have defaults, so a case about the environment alone gives just name, env
// and outcome. env must not be empty, as the trace reads its first entry; reason is read only for
// write_error.
struct hostile_case {
  const char *name;
  std::vector<std::string> env;
  expect outcome;
  output_to out = output_to::pipe;
  bool ignore_sigpipe = false;
  const char *reason = "";
};

// Builds 28 cases: six values for each of three variables, two locales for each of three LOCPATH
// settings, and four states of standard output.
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
      {"invalid UTF-8", "de_DE.\xff\xfe", expect::not_installed},
  };
  // The outcome is the same for LC_TIME alone as for LANG or LC_ALL: one category that cannot be
  // loaded refuses the whole locale, so lookups of items in other categories fail too.
  for (const char *var : {"LANG", "LC_ALL", "LC_TIME"}) {
    for (const auto &n : names) {
      std::string setting = var;
      setting += '=';
      setting += n.value;
      c.push_back({n.name, {setting}, n.outcome});
    }
  }
  // The paths are an empty one, one that does not exist and an existing directory. C.UTF-8 must be
  // found despite each of them, while xx_XX, which belongs to the test locales, must not.
  for (const std::string &path : {std::string(), std::string("/nonexistent/locales"), testing::TempDir()}) {
    c.push_back({"LOCPATH, system locale", {"LOCPATH=" + path, "LANG=C.UTF-8"}, expect::c_utf8_listing});
    c.push_back(
        {"LOCPATH, locale not there", {"LOCPATH=" + path, "LANG=xx_XX.UTF-8"}, expect::not_installed});
  }
  c.push_back({"standard output closed",
               {"LC_ALL=C"},
               expect::write_error,
               output_to::closed,
               false,
               "Bad file descriptor"});
  c.push_back({"/dev/full",
               {"LC_ALL=C"},
               expect::write_error,
               output_to::dev_full,
               false,
               "No space left on device"});
  // With the default action the signal ends the program inside write(2). Ignored, as in the next
  // case, the same write returns EPIPE and the program lives to report it.
  c.push_back({"reader gone", {"LC_ALL=C"}, expect::sigpipe, output_to::reader_gone});
  c.push_back({"reader gone, SIGPIPE ignored",
               {"LC_ALL=C"},
               expect::write_error,
               output_to::reader_gone,
               true,
               "Broken pipe"});
  return c;
}

TEST(HostileEnvironment, EndsWithTheListingOrTheDocumentedMessages) {
  auto c_listing = run({PROGRAM}, {"LC_ALL=C"});
  auto c_utf8_listing = run({PROGRAM}, {"LC_ALL=C.UTF-8"});
  // The two listings are the reference for the cases below, so the test stops here if either run
  // failed.
  ASSERT_EQ(c_listing.status, 0);
  ASSERT_EQ(c_utf8_listing.status, 0);

  for (const auto &k : cases()) {
    // Cut to 40 characters to keep the 64 KiB locale name out of the failure output.
    SCOPED_TRACE(std::string(k.name) + ": " + k.env[0].substr(0, 40));
    run_options options;
    options.out = k.out;
    options.ignore_sigpipe = k.ignore_sigpipe;
    auto r = run({PROGRAM}, k.env, options);
    EXPECT_FALSE(r.timed_out);
    switch (k.outcome) {
    case expect::c_listing:
    case expect::c_utf8_listing: {
      const auto &reference = k.outcome == expect::c_listing ? c_listing : c_utf8_listing;
      EXPECT_EQ(r.out, reference.out);
      EXPECT_EQ(r.err, reference.err);
      EXPECT_EQ(r.status, 0);
      break;
    }
    case expect::not_installed:
    case expect::bad_name:
      // The header is written before the first lookup, so it appears even when no item follows.
      EXPECT_EQ(r.out, listing_header);
      // Compared whole, shown in part: 136 lines alike.
      EXPECT_TRUE(r.err == every_lookup_failing("UniCreateLocaleObject", k.outcome == expect::not_installed
                                                                             ? ULS_NOTINSTALLED
                                                                             : ULS_BADLOCALENAME))
          << r.err.substr(0, 200);
      // Failed lookups do not change the exit status; only output that could not be written does.
      EXPECT_EQ(r.status, 0);
      break;
    case expect::write_error:
      // The listing is buffered until the end when it does not go to a terminal, so the lookups'
      // own messages come first and the write error last.
      EXPECT_EQ(r.err, c_listing.err + "locale-items: write error: " + k.reason + "\n");
      EXPECT_EQ(r.status, 1);
      break;
    case expect::sigpipe:
      EXPECT_EQ(r.signal, SIGPIPE);
      // The program was ended during the write, before it could report anything.
      EXPECT_EQ(r.err.find("write error"), std::string::npos);
      break;
    }
  }
}

} // namespace
