// SPDX-License-Identifier: MIT
// A host text's bytes as UCS-2: the replacement character on every path, and codesets by any
// name that iconv takes.
#include <cerrno>
#include <gtest/gtest.h>
#include <iconv.h>
#include <string>
#include <unistd.h>

#include "tests/platform/decoded.h"
#include "tests/support/item_dump.h"
#include "tests/support/text_oracles.h"
#include "tests/support/user_facing.h"

namespace {

// `utf8` as bytes of `codeset`, by iconv.
std::string encoded(const char *codeset, const std::string &utf8) {
  iconv_t cd = iconv_open(codeset, "UTF-8");
  std::string out(4 * utf8.size() + 8, '\0');
  auto *in = const_cast<char *>(utf8.data());
  size_t in_left = utf8.size();
  char *op = out.data();
  size_t out_left = out.size();
  EXPECT_NE(iconv(cd, &in, &in_left, &op, &out_left), static_cast<size_t>(-1)) << codeset;
  iconv_close(cd);
  out.resize(out.size() - out_left);
  return out;
}

// A character beyond UCS-2 is U+FFFD whichever way its codeset is decoded, never its low 16
// bits: by hand (UTF-8) and by iconv (GB18030, a locale codeset that holds every character).
TEST(HostText, ACharacterBeyondUcs2IsTheReplacementOnEveryPath) {
  const std::string text = "a\U0001F600\U00010000\U0010FFFFb";
  const ucs2 expected = {'a', 0xFFFD, 0xFFFD, 0xFFFD, 'b'};
  for (const char *codeset : {"UTF-8", "GB18030"}) {
    EXPECT_EQ(decoded(codeset, encoded(codeset, text)), expected) << codeset;
  }
}

// A byte that the codeset has no character for, and a sequence cut short at the end of a text,
// each read one U+FFFD per byte that cannot start a character, on every path: ASCII, the C
// locale's codeset, is decoded by hand. A decoder that stopped advancing would loop for ever:
// the alarm ends the test program instead.
TEST(HostText, BytesThatAreNoCharacterAreEachTheReplacement) {
  const struct {
    const char *codeset;
    std::string bytes;
    ucs2 expected;
  } cases[] = {
      {"ANSI_X3.4-1968", "a\x80\xff", {'a', 0xFFFD, 0xFFFD}},
      {"UTF-8", "a\xe2\x82", {'a', 0xFFFD, 0xFFFD}},
      {"EUC-JP", "a\xa4", {'a', 0xFFFD}},
      {"GB18030", "a\x81\x30", {'a', 0xFFFD, '0'}},
  };
  alarm(10);
  for (const auto &k : cases) EXPECT_EQ(decoded(k.codeset, k.bytes), k.expected) << k.codeset;
  alarm(0);
}

// A codeset's name is as long as its locale makes it: any name that iconv takes converts,
// the longest too, as iconv's own decoding of it shows.
TEST(HostText, ACodesetNameOfAnyLengthThatIconvTakes) {
  for (size_t length : {31, 32, 33, 300}) {
    std::string codeset = "ISO-8859-1//";
    codeset.resize(length, 'X');
    iconv_t oracle = iconv_open("UTF-8", codeset.c_str());
    ASSERT_NE(oracle, reinterpret_cast<iconv_t>(-1)) << codeset; // NOLINT(performance-no-int-to-ptr)
    iconv_close(oracle);
    EXPECT_EQ(decoded(codeset.c_str(), "caf\xe9"), (ucs2{'c', 'a', 'f', 0xE9})) << length;
  }
}

// A converter that cannot be opened has a conversion's code, whatever errno says: a lack, a
// missing converter, or the C library's failure, never a locale's code.
TEST(HostText, AConverterThatCannotOpenHasAConversionsCode) {
  const struct {
    int error;
    unsigned code;
  } cases[] = {
      {EINVAL, shown::code::no_converter}, {ENOMEM, shown::code::no_memory},
      {EMFILE, shown::code::no_resource},  {ENFILE, shown::code::no_resource},
      {ENOENT, shown::code::host_error},   {EACCES, shown::code::host_error},
      {0, shown::code::host_error},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.error);
    const std::string locales = std::string("LOCPATH=") + TEST_LOCALES;
    auto items = platform_items({locales, "LC_ALL=ja_JP.EUC-JP", std::string("LD_PRELOAD=") + ICONV_FAULTS,
                                 "ICONV_OPEN_ERRNO=" + std::to_string(k.error),
                                 "ASAN_OPTIONS=verify_asan_link_order=0"});
    // A day's abbreviation, in EUC-JP.
    EXPECT_EQ(static_cast<unsigned>(items[2].rc), k.code);
  }
}

} // namespace
