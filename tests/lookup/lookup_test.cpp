// SPDX-License-Identifier: MIT
// The lookup against the scripted platform: its steps, arguments, messages and results.
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "src/locale.h"
#include "tests/scripted/scripted_platform.h"
#include "tests/support/user_facing.h"

namespace {

// Each test describes the platform's behaviour in a script and passes it to lookup, which resets
// the platform, runs locale() once with standard error redirected, and returns an outcome. The
// test then compares that outcome with the expected result and text, and many also read
// scripted::calls() and scripted::live(). Those two belong to the platform, not to the outcome, so
// they must be read before the next lookup resets them.
struct outcome {
  int result;
  std::string err;
  size_t writes; // how many writes standard error took
};

// The lookup's result and what it wrote on standard error, caught by a socket of packets,
// which keeps each write apart.
outcome lookup(const scripted::script &s, char *buffer, size_t capacity = 50, LocaleItem item = 7) {
  // The reset comes first so that the recorded calls start afresh: a test that loops over lookups
  // finds its query at index 2 each time.
  scripted::reset(s);
  int ends[2];
  EXPECT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
  int saved = dup(2);
  // From here until descriptor 2 is restored, anything written to standard error counts as the
  // lookup's. Nothing reads the socket meanwhile, so the messages must fit in its buffer.
  dup2(ends[1], 2);
  int result = locale(item, buffer, capacity);
  dup2(saved, 2);
  close(saved);
  // Descriptor 2 no longer refers to this end, so this closes its last copy. Without that, the
  // recv loop would block after the final packet instead of getting 0.
  close(ends[1]);
  outcome o{result, "", 0};
  char packet[4096];
  // One recv takes one packet, so the number of passes is the number of writes. A packet longer
  // than the array would lose its tail.
  for (ssize_t n; (n = recv(ends[0], packet, sizeof packet, 0)) > 0; ++o.writes)
    o.err.append(packet, static_cast<size_t>(n));
  close(ends[0]);
  return o;
}

TEST(Lookup, SuccessCallsTheStepsInOrderWithTheirArguments) {
  char buffer[50];
  auto o = lookup({.texts = {{7, "abc"}}}, buffer);
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_STREQ(buffer, "abc");
  std::vector<std::string> expected = {
      "UniCreateUconvObject(\"IBM-850\")",
      "UniCreateLocaleObject(3, \"\")",
      "UniQueryLocaleItem(locale 2, 7)",
      "UniStrlen(text 3)",
      "UniUconvFromUcs(uconv 1, text 3, 4, 50)", // length plus one, the whole capacity
      "UniFreeMem(text 3)",                      // the text itself, not the advanced cursor
      "UniFreeUconvObject(uconv 1)",
      "UniFreeLocaleObject(locale 2)",
  };
  EXPECT_EQ(scripted::calls(), expected);
  EXPECT_EQ(scripted::live(), 0);
}

TEST(Lookup, PassesTheItemNumberUnchanged) {
  char buffer[50];
  for (LocaleItem item : {0, -1, 137, 2147483647}) {
    lookup({}, buffer, 50, item);
    // Stops the test before an index past the end: the query is the third call, after the two
    // creates.
    ASSERT_GE(scripted::calls().size(), 3U);
    EXPECT_EQ(scripted::calls()[2], "UniQueryLocaleItem(locale 2, " + std::to_string(item) + ")");
  }
}

// The script makes `operation` fail with `code`; the other fields are what the lookup must then
// give.
struct failing_step {
  const char *operation;
  unsigned code;
  std::string err;
  int result;
  std::vector<std::string> releases; // in their order, the item text first
};

// Each failing step: its messages, its result, and everything acquired released all the same,
// the item text first.
TEST(Lookup, EachFailingStepReportsAndReleasesEverything) {
  const std::string text = "UniFreeMem(text 3)";
  const std::string uconv = "UniFreeUconvObject(uconv 1)";
  const std::string locale_object = "UniFreeLocaleObject(locale 2)";
  // Only what was acquired before the failure is released: if the locale object cannot be created,
  // just the converter is freed. A release that fails is still listed, as its call was made. The
  // last code is above the largest int, so it must be printed as unsigned.
  const failing_step steps[] = {
      {"UniCreateUconvObject", 5, shown::failure("UniCreateUconvObject", 5), 1, {}},
      {"UniCreateLocaleObject", 4, shown::failure("UniCreateLocaleObject", 4), 1, {uconv}},
      {"UniQueryLocaleItem", 6, shown::failure("UniQueryLocaleItem", 6), 1, {uconv, locale_object}},
      {"UniUconvFromUcs",
       9,
       shown::failure("UniUconvFromUcs", 9) + shown::not_converted,
       1,
       {text, uconv, locale_object}},
      {"UniFreeMem", 2, shown::failure("UniFreeMem", 2), 1, {text, uconv, locale_object}},
      {"UniFreeUconvObject", 2, "", 0, {text, uconv, locale_object}},  // its code is not examined
      {"UniFreeLocaleObject", 2, "", 0, {text, uconv, locale_object}}, // nor is this one's
      {"UniQueryLocaleItem",
       0x80000001U,
       shown::failure("UniQueryLocaleItem", 2147483649),
       1,
       {uconv, locale_object}},
  };
  for (const auto &step : steps) {
    SCOPED_TRACE(step.operation);
    char buffer[50];
    auto o = lookup({.failures = {{.operation = step.operation, .code = step.code}}}, buffer);
    EXPECT_EQ(o.result, step.result);
    EXPECT_EQ(o.err, step.err);
    EXPECT_EQ(o.writes, step.err.empty() ? 0U : 1U) << "each message leaves in one write";
    EXPECT_EQ(scripted::live(), 0);
    std::vector<std::string> releases;
    for (const auto &call : scripted::calls()) {
      EXPECT_EQ(call.find("unknown"), std::string::npos) << call;
      // Kept in call order, so the comparison checks the order of the releases as well as their
      // number.
      if (call.starts_with("UniFree")) releases.push_back(call);
    }
    EXPECT_EQ(releases, step.releases);
  }
}

TEST(Lookup, LeavesTheBufferUntouchedWhenAStepBeforeTheConversionFails) {
  for (const char *operation : {"UniCreateUconvObject", "UniCreateLocaleObject", "UniQueryLocaleItem"}) {
    char buffer[50];
    std::memset(buffer, 'x', sizeof buffer);
    lookup({.failures = {{.operation = operation, .code = 1}}}, buffer);
    // Compares all 50 bytes by length, since the filled buffer has no terminator.
    EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(50, 'x')) << operation;
  }
}

TEST(Lookup, AConversionThatLeavesInputFailsWithCodeZero) {
  char buffer[50];
  auto o = lookup({.leave_input = true}, buffer);
  EXPECT_EQ(o.result, 1);
  EXPECT_EQ(o.err, shown::failure("UniUconvFromUcs", 0) + shown::not_converted);
  EXPECT_EQ(o.writes, 1U) << "a message's two lines leave in one write";
  EXPECT_EQ(scripted::live(), 0);
}

TEST(Lookup, FortyNineBytesFitAndFiftyDoNot) {
  // Larger than the capacity of 50 that lookup passes by default, so that byte 50 can show an
  // overrun. With the terminator, 49 characters take exactly 50 bytes and 50 characters would take
  // 51.
  char buffer[64];
  auto fits = lookup({.texts = {{7, std::string(49, 'a')}}}, buffer);
  EXPECT_EQ(fits.result, 0);
  EXPECT_EQ(std::string(buffer), std::string(49, 'a'));

  std::memset(buffer, 'x', sizeof buffer);
  auto too_long = lookup({.texts = {{7, std::string(50, 'b')}}}, buffer);
  EXPECT_EQ(too_long.result, 1);
  EXPECT_EQ(too_long.err, shown::too_long);
  EXPECT_EQ(buffer[50], 'x'); // nothing past the capacity
  EXPECT_EQ(scripted::live(), 0);
}

TEST(Lookup, AnEmptyTextConvertsOnlyItsTerminator) {
  // The old content shows that the terminator is really written.
  char buffer[50] = "stale";
  auto o = lookup({.texts = {{7, ""}}}, buffer);
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(buffer[0], '\0');
  // The length is 0 plus 1 for the terminator.
  EXPECT_EQ(scripted::calls()[4], "UniUconvFromUcs(uconv 1, text 3, 1, 50)");
}

} // namespace
