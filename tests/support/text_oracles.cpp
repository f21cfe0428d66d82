// SPDX-License-Identifier: MIT
#include "tests/support/text_oracles.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include "tests/support/c_library.h"
#include "tests/support/process.h"

// Works out expected texts through iconv, as a program for a batch and as library calls for single
// units. The batch travels through a temporary file, one text a line, and the UTF-16LE output is
// split at its newlines into one entry per text. Failed expectations are recorded without leaving
// the function.
std::vector<ucs2> decoded_by_iconv_program(const std::string &codeset,
                                           const std::vector<std::string> &texts) {
  std::string input;
  for (const auto &t : texts) {
    EXPECT_EQ(t.find('\n'), std::string::npos) << t;
    input += t + '\n';
  }
  // The process id keeps test processes running side by side off each other's file.
  std::string path = testing::TempDir() + "iconv_input." + std::to_string(getpid());
  std::ofstream(path, std::ios::binary) << input;
  std::vector<std::string> env;
  auto r = run(under_c_library({"/usr/bin/iconv", "-f", codeset, "-t", "UTF-16LE", path}, env), env);
  std::remove(path.c_str());
  EXPECT_EQ(r.status, 0) << codeset << ": " << r.err;
  std::vector<ucs2> decoded(1);
  for (size_t i = 0; i + 1 < r.out.size(); i += 2) {
    auto unit = static_cast<UniChar>(static_cast<unsigned char>(r.out[i]) |
                                     static_cast<unsigned char>(r.out[i + 1]) << 8);
    if (unit == '\n') {
      decoded.emplace_back();
    } else if (unit >= 0xD800 && unit <= 0xDBFF) { // the first half of a character beyond UCS-2
      decoded.back().push_back(0xFFFD);
      // With the loop's own step this passes all four bytes: D83D DE00 yields one U+FFFD.
      i += 2;
    } else {
      decoded.back().push_back(unit);
    }
  }
  decoded.pop_back(); // after the last newline
  EXPECT_EQ(decoded.size(), texts.size()) << codeset;
  // Keeps one entry per text even after a failed conversion, so indexing by text stays in range.
  decoded.resize(texts.size());
  return decoded;
}

std::string cp850_by_iconv(const ucs2 &text) {
  iconv_t cd = iconv_open("IBM850", "UCS-2LE");
  std::string bytes;
  for (UniChar unit : text) {
    // Low byte first, as UCS-2LE asks: 0x00E9 becomes E9 00.
    char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    char *ip = in;
    size_t il = 2;
    char out[4];
    char *op = out;
    // iconv counts this down as it writes: 3 left of 4 means one byte to append.
    size_t ol = sizeof out;
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1))
      bytes += '\x7f';
    else
      bytes.append(out, sizeof out - ol);
  }
  iconv_close(cd);
  return bytes;
}

ucs2 ucs2_from_utf16(const std::u16string &text) { return ucs2(text.begin(), text.end()); }
