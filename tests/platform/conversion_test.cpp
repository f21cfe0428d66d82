// SPDX-License-Identifier: MIT
// UCS-2 to code page 850.
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

#include "platform/uconv.h"
#include "tests/support/text_oracles.h"

namespace {

// The caller owns the object and must free it with UniFreeUconvObject. A failed create is recorded
// as a test failure, but the object is still returned, so the test goes on.
UconvObject cp850() {
  UconvObject u = nullptr;
  EXPECT_EQ(UniCreateUconvObject(ibm850_name, &u), ULS_SUCCESS);
  return u;
}

// What one call left behind: consumed and in_left count UCS-2 units, out_left counts bytes.
struct conversion {
  int rc;
  size_t consumed;
  size_t in_left;
  std::string out;
  size_t out_left;
  size_t substitutions;
  bool guard_intact;
};

// Converts `text` into `capacity` bytes followed by guard bytes.
conversion convert(const std::u16string &text, size_t capacity) {
  UconvObject u = cp850();
  ucs2 units = ucs2_from_utf16(text);
  units.push_back(0xBEEF); // past the input: must not be read as input
  // The eight extra bytes also keep the buffer non-empty at capacity 0, so the call still gets a
  // real output pointer.
  std::vector<char> buffer(capacity + 8, '\x55');
  UniChar *in = units.data();
  size_t in_left = text.size();
  void *out = buffer.data();
  size_t out_left = capacity;
  // A value that no test here expects, so a call that leaves the count unwritten shows up.
  size_t substitutions = 99;
  int rc = UniUconvFromUcs(u, &in, &in_left, &out, &out_left, &substitutions);
  size_t produced = static_cast<size_t>(static_cast<char *>(out) - buffer.data());
  bool guard = std::all_of(buffer.begin() + static_cast<long>(capacity), buffer.end(),
                           [](char c) { return c == '\x55'; });
  // The moved pointers and the remaining counts must tell the same story: four bytes written into
  // 50 leave 46.
  EXPECT_EQ(produced, capacity - out_left);
  EXPECT_EQ(static_cast<size_t>(in - units.data()), text.size() - in_left);
  EXPECT_EQ(UniFreeUconvObject(u), ULS_SUCCESS);
  return {rc,       static_cast<size_t>(in - units.data()),
          in_left,  std::string(buffer.data(), produced),
          out_left, substitutions,
          guard};
}

TEST(Conversion, MapsTextOntoCodePage850Bytes) {
  auto c = convert(u"März", 50);
  EXPECT_EQ(c.rc, ULS_SUCCESS);
  EXPECT_EQ(c.out, "M\x84rz");
  EXPECT_EQ(c.in_left, 0U);
  EXPECT_EQ(c.out_left, 46U);
  EXPECT_EQ(c.substitutions, 0U);
  EXPECT_EQ(convert(u"ÄÖÜäöüßéèà", 50).out, "\x8e\x99\x9a\x84\x94\x81\xe1\x82\x8a\x85");
  // The length is given because the string would otherwise end at the zero; a zero unit inside the
  // text converts like any other.
  EXPECT_EQ(convert(std::u16string(u"a\0b", 3), 50).out, std::string("a\0b", 3));
}

// The code page the conversion object holds is glibc's IBM850, unit for unit, with 0x7F for
// every unit that glibc cannot convert.
TEST(Conversion, IsGlibcsCodePage850ForEveryUnit) {
  UconvObject u = cp850();
  // The counter is wider than a UCS-2 unit: a 16-bit one would wrap from 0xFFFF to 0 and the loop
  // would never end.
  for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
    UniChar in_unit = static_cast<UniChar>(unit);
    UniChar *in = &in_unit;
    size_t in_left = 1;
    char byte = 0;
    void *out = &byte;
    size_t out_left = 1;
    size_t substitutions = 0;
    ASSERT_EQ(UniUconvFromUcs(u, &in, &in_left, &out, &out_left, &substitutions), ULS_SUCCESS);
    std::string expected = cp850_by_iconv({in_unit});
    ASSERT_EQ(std::string(1, byte), expected) << std::hex << "U+" << unit;
    // The unit 0x7F maps to the byte 0x7F by right, so that byte counts as a substitution only
    // when it came from another unit.
    ASSERT_EQ(substitutions, expected == "\x7f" && unit != 0x7F ? 1U : 0U) << std::hex << "U+" << unit;
  }
  EXPECT_EQ(UniFreeUconvObject(u), ULS_SUCCESS);
}

TEST(Conversion, SubstitutesAndCountsWhatCodePage850Lacks) {
  // CJK, the euro sign, a lone surrogate half and the two non-characters.
  auto c = convert(u"日x€" + std::u16string(1, u'\xD800') + u"\uFFFE\uFFFF", 50);
  EXPECT_EQ(c.rc, ULS_SUCCESS);
  EXPECT_EQ(c.out, "\x7fx\x7f\x7f\x7f\x7f");
  // Six units go in and only the x has a byte of its own.
  EXPECT_EQ(c.substitutions, 5U);
  EXPECT_EQ(c.in_left, 0U);
}

TEST(Conversion, StopsWhenTheOutputIsFull) {
  struct {
    std::u16string text;
    size_t capacity;
    size_t consumed;
    std::string out;
  } cases[] = {
      {u"abc", 2, 2, "ab"}, {u"äöü", 2, 2, "\x84\x94"}, {u"日本", 1, 1, "\x7f"},
      {u"a", 0, 0, ""},     {u"ab日", 2, 2, "ab"},      {u"", 0, 0, ""},
  };
  for (const auto &k : cases) {
    auto c = convert(k.text, k.capacity);
    // Output that is exactly filled is no error unless input remains: three units into two bytes
    // give ULS_BUFFERFULL, while empty text into no room succeeds.
    EXPECT_EQ(c.rc, k.consumed < k.text.size() ? ULS_BUFFERFULL : ULS_SUCCESS) << k.capacity;
    EXPECT_EQ(c.consumed, k.consumed);
    EXPECT_EQ(c.out, k.out);
    // Each row's capacity equals the units it consumes, so no room is ever left.
    EXPECT_EQ(c.out_left, 0U);
    EXPECT_TRUE(c.guard_intact);
  }
}

TEST(Conversion, AnEmptyConversionNeedsNoBuffers) {
  UconvObject u = cp850();
  UniChar *in = nullptr;
  size_t in_left = 0;
  void *out = nullptr;
  size_t out_left = 0;
  size_t substitutions = 0;
  EXPECT_EQ(UniUconvFromUcs(u, &in, &in_left, &out, &out_left, &substitutions), ULS_SUCCESS);
  UniChar text[] = {'a', 0};
  in = text;
  // With no room left, the null output pointer does not matter yet: the full buffer is reported
  // and the input stays where it was.
  in_left = 2;
  EXPECT_EQ(UniUconvFromUcs(u, &in, &in_left, &out, &out_left, &substitutions), ULS_BUFFERFULL);
  EXPECT_EQ(in, text);
  // Now a byte of room is claimed behind a null pointer, which makes the arguments themselves
  // invalid.
  out_left = 1;
  EXPECT_EQ(UniUconvFromUcs(u, &in, &in_left, &out, &out_left, &substitutions), ULS_INVALID);
  EXPECT_EQ(UniFreeUconvObject(u), ULS_SUCCESS);
}

TEST(Conversion, OffersOnlyCodePagesItKnows) {
  UconvObject u = nullptr;
  const UniChar unknown[] = {'I', 'B', 'M', '-', '9', '9', '9', '9', 0};
  // iconv takes names with a trailing "//", so this one is refused only if the platform checks the
  // whole name itself.
  const UniChar with_suffix[] = {'I', 'B', 'M', '-', '8', '5', '0', '/', '/', 0};
  EXPECT_EQ(UniCreateUconvObject(unknown, &u), ULS_NOCONVERTER);
  EXPECT_EQ(UniCreateUconvObject(with_suffix, &u), ULS_NOCONVERTER);
  EXPECT_EQ(UniCreateUconvObject(nullptr, &u), ULS_INVALID);
  EXPECT_EQ(UniFreeUconvObject(nullptr), ULS_BADOBJECT);
}

} // namespace
