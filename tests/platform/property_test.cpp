// SPDX-License-Identifier: MIT
// Seeded random cases for the two text paths: UCS-2 to code page 850, and host bytes to UCS-2.
#include <algorithm>
#include <gtest/gtest.h>
#include <iconv.h>
#include <random>

#include "platform/host/utf8.h"
#include "platform/uconv.h"
#include "tests/platform/decoded.h"
#include "tests/support/text_oracles.h"

namespace {

constexpr unsigned seed = 20261222;
constexpr unsigned char guard = 0xA5;

// The byte code page 850 has for each UCS-2 unit, or -1 where it has none; from iconv, one
// unit at a time.
const std::vector<int> &cp850_table() {
  static const std::vector<int> table = [] {
    std::vector<int> t(0x10000, -1);
    for (unsigned u = 0; u < 0x10000; ++u) {
      std::string b = cp850_by_iconv({static_cast<UniChar>(u)});
      if (b.size() == 1 && (b[0] != '\x7f' || u == 0x7F)) t[u] = static_cast<unsigned char>(b[0]);
    }
    return t;
  }();
  return table;
}

// Units drawn from the places where conversions break: ASCII, Latin-1, CJK, surrogate halves,
// the non-characters U+FFFE and U+FFFF, and zeros; in runs, so that long stretches of
// characters code page 850 lacks occur too.
ucs2 random_units(std::mt19937 &rng) {
  std::uniform_int_distribution<int> length(0, 80);
  std::uniform_int_distribution<int> kind(0, 6);
  std::uniform_int_distribution<int> run(1, 20);
  ucs2 units;
  int n = length(rng);
  while (static_cast<int>(units.size()) < n) {
    int k = kind(rng);
    int r = run(rng);
    for (int i = 0; i < r && static_cast<int>(units.size()) < n; ++i) {
      switch (k) {
      case 0:
        units.push_back(static_cast<UniChar>(std::uniform_int_distribution<int>(1, 0x7F)(rng)));
        break;
      case 1:
        units.push_back(static_cast<UniChar>(std::uniform_int_distribution<int>(0x80, 0xFF)(rng)));
        break;
      case 2:
        units.push_back(static_cast<UniChar>(std::uniform_int_distribution<int>(0x4E00, 0x9FFF)(rng)));
        break;
      case 3:
        units.push_back(static_cast<UniChar>(std::uniform_int_distribution<int>(0xD800, 0xDFFF)(rng)));
        break;
      case 4:
        units.push_back(std::uniform_int_distribution<int>(0, 1)(rng) != 0 ? 0xFFFE : 0xFFFF);
        break;
      case 5:
        units.push_back(0);
        break;
      default:
        units.push_back(static_cast<UniChar>(std::uniform_int_distribution<int>(0, 0xFFFF)(rng)));
      }
    }
  }
  return units;
}

TEST(Property, ConversionToCodePage850) {
  const auto &table = cp850_table();
  UconvObject u = nullptr;
  ASSERT_EQ(UniCreateUconvObject(ibm850_name, &u), ULS_SUCCESS);
  std::mt19937 rng(seed);
  for (int c = 0; c < 100000; ++c) {
    ucs2 units = random_units(rng);
    size_t capacity = std::uniform_int_distribution<size_t>(0, 64)(rng);
    std::vector<unsigned char> out(capacity + 16, guard);
    UniChar *in = units.data();
    size_t in_left = units.size();
    void *op = out.data();
    size_t out_left = capacity;
    size_t substitutions = 12345;
    int rc = UniUconvFromUcs(u, &in, &in_left, &op, &out_left, &substitutions);

    // One byte per unit, as many units as fit.
    size_t fit = std::min(units.size(), capacity);
    std::string expected;
    size_t substituted = 0;
    for (size_t i = 0; i < fit; ++i) {
      int b = table[units[i]];
      substituted += b < 0 ? 1 : 0;
      expected += static_cast<char>(b < 0 ? 0x7F : b);
    }
    ASSERT_EQ(rc, fit < units.size() ? ULS_BUFFERFULL : ULS_SUCCESS) << "case " << c;
    ASSERT_EQ(in, units.data() + fit) << "case " << c;
    ASSERT_EQ(in_left, units.size() - fit) << "case " << c;
    ASSERT_EQ(op, out.data() + fit) << "case " << c;
    ASSERT_EQ(out_left, capacity - fit) << "case " << c;
    ASSERT_EQ(substitutions, substituted) << "case " << c;
    ASSERT_EQ(std::string(out.begin(), out.begin() + static_cast<long>(fit)), expected) << "case " << c;
    for (size_t i = capacity; i < out.size(); ++i) ASSERT_EQ(out[i], guard) << "case " << c;
  }
  EXPECT_EQ(UniFreeUconvObject(u), ULS_SUCCESS);
}

// UTF-8 made of pieces whose decoding is known: characters of every length (those beyond
// UCS-2 read U+FFFD), and bytes that no decoder accepts, one U+FFFD each.
struct piece {
  std::string bytes;
  ucs2 units;
};

void put_utf8(std::string &s, uint32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

piece random_piece(std::mt19937 &rng, bool after_broken) {
  std::uniform_int_distribution<int> kind(0, 5);
  int k = after_broken ? 0 : kind(rng);
  piece p;
  uint32_t c = 0;
  switch (k) {
  case 0:
    c = std::uniform_int_distribution<uint32_t>(0, 0x7F)(rng);
    break;
  case 1:
    c = std::uniform_int_distribution<uint32_t>(0x80, 0x7FF)(rng);
    break;
  case 2:
    c = std::uniform_int_distribution<uint32_t>(0x800, 0xFFFD)(rng);
    if (c >= 0xD800 && c <= 0xDFFF) c -= 0x800;
    break;
  case 3:
    c = std::uniform_int_distribution<uint32_t>(0x10000, 0x10FFFF)(rng);
    break;
  case 4: { // a byte that cannot start or continue anything here
    const unsigned char bad[] = {0x80, 0xBF, 0xC0, 0xC1, 0xF5, 0xFE, 0xFF};
    p.bytes += static_cast<char>(bad[std::uniform_int_distribution<int>(0, 6)(rng)]);
    p.units.push_back(0xFFFD);
    return p;
  }
  default: { // a sequence cut short: each of its bytes reads U+FFFD
    std::string whole;
    put_utf8(whole, std::uniform_int_distribution<uint32_t>(0x800, 0x10FFFF)(rng) | 0x800);
    size_t keep = std::uniform_int_distribution<size_t>(1, whole.size() - 1)(rng);
    p.bytes = whole.substr(0, keep);
    p.units.assign(keep, 0xFFFD);
    return p;
  }
  }
  put_utf8(p.bytes, c);
  p.units.push_back(c > 0xFFFF ? 0xFFFD : static_cast<UniChar>(c));
  return p;
}

TEST(Property, Utf8ToUcs2) {
  std::mt19937 rng(seed + 1);
  for (int c = 0; c < 50000; ++c) {
    std::string bytes;
    ucs2 expected;
    int pieces = std::uniform_int_distribution<int>(0, 30)(rng);
    bool broken = false;
    for (int i = 0; i < pieces; ++i) {
      piece p = random_piece(rng, broken);
      broken = p.units.size() > 1 || (p.units.size() == 1 && p.units[0] == 0xFFFD && p.bytes.size() == 1);
      bytes += p.bytes;
      expected.insert(expected.end(), p.units.begin(), p.units.end());
    }
    ASSERT_EQ(decoded("UTF-8", bytes), expected) << "case " << c;
  }
}

// Bytes with no structure at all, decoded by hand and by glibc's own UTF-8 decoder, which
// the hand decoder stands in for: iconv from the start, and at each byte it refuses, one
// U+FFFD and on with the next byte.
ucs2 utf8_by_iconv(const std::string &bytes) {
  iconv_t cd = iconv_open("UCS-4LE", "UTF-8");
  ucs2 units;
  auto *in = const_cast<char *>(bytes.data());
  size_t left = bytes.size();
  while (left > 0) {
    std::vector<uint32_t> out(left);
    char *op = reinterpret_cast<char *>(out.data());
    size_t ol = out.size() * 4;
    size_t r = iconv(cd, &in, &left, &op, &ol);
    for (size_t i = 0; i < (out.size() * 4 - ol) / 4; ++i)
      units.push_back(out[i] > 0xFFFF ? 0xFFFD : static_cast<UniChar>(out[i]));
    if (r == static_cast<size_t>(-1)) {
      units.push_back(0xFFFD);
      ++in;
      --left;
    }
  }
  iconv_close(cd);
  return units;
}

TEST(Property, Utf8AsGlibcDecodesIt) {
  std::mt19937 rng(seed + 3);
  // Lead bytes, continuation bytes and ASCII, so that near-valid sequences are common.
  const unsigned char alphabet[] = {0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF,
                                    0xE0, 0xED, 0xEE, 0xEF, 0xF0, 0xF4, 0xF5, 0xF7, 0xF8, 0xFE, 0xFF};
  for (int c = 0; c < 100000; ++c) {
    std::string bytes(std::uniform_int_distribution<size_t>(0, 12)(rng), '\0');
    for (auto &b : bytes) {
      bool any = std::uniform_int_distribution<int>(0, 3)(rng) == 0;
      b = static_cast<char>(
          any ? std::uniform_int_distribution<int>(0, 255)(rng)
              : alphabet[std::uniform_int_distribution<size_t>(0, sizeof alphabet - 1)(rng)]);
    }
    ASSERT_EQ(decoded("UTF-8", bytes), utf8_by_iconv(bytes))
        << "case " << c << ": " << testing::PrintToString(bytes);
  }
}

// Every byte of ISO-8859-1 is the code point of the same value.
TEST(Property, HostTextInASingleByteCodeset) {
  std::mt19937 rng(seed + 2);
  for (int c = 0; c < 20000; ++c) {
    std::string bytes(std::uniform_int_distribution<size_t>(0, 60)(rng), '\0');
    for (auto &b : bytes) b = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
    ucs2 expected(bytes.begin(), bytes.end());
    for (auto &u : expected) u &= 0xFF;
    ASSERT_EQ(decoded("ISO-8859-1", bytes), expected) << "case " << c;
  }
}

} // namespace
