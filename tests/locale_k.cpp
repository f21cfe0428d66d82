/*
 * Obtains the expected item texts from the system's own `locale -k`, and converts texts between
 * codesets for the tests. One run of the command prints every catalogue keyword together with the
 * codeset keyword of each category. Its lines are split into a raw map, stripped of quotes, cut to
 * the wanted list element and decoded with the codeset of the item's own category. The conversions
 * use iconv directly, so the expectations do not pass through the layer under test.
 */
#include "locale_k.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <iconv.h>
#include <sstream>

#include "process.h"

namespace {

// Where `locale -k` says which codeset a category's texts are in.
const std::map<std::string, std::string> codeset_keywords = {
    {"LC_CTYPE", "charmap"},
    {"LC_TIME", "time-codeset"},
    {"LC_NUMERIC", "numeric-codeset"},
    {"LC_MONETARY", "monetary-codeset"},
    {"LC_MESSAGES", "messages-codeset"},
    {"LC_PAPER", "paper-codeset"},
    {"LC_NAME", "name-codeset"},
    {"LC_ADDRESS", "address-codeset"},
    {"LC_TELEPHONE", "telephone-codeset"},
    {"LC_MEASUREMENT", "measurement-codeset"},
    {"LC_IDENTIFICATION", "identification-codeset"},
};

// "a";"b" and "a;b" both read a;b; numbers stand unquoted.
std::string unquoted(const std::string &raw) {
  if (raw.size() < 2 || raw.front() != '"') return raw;
  std::string inner = raw.substr(1, raw.size() - 2);
  std::string out;
  for (size_t i = 0; i < inner.size(); ++i) {
    // From "Sun";"Mon" the outer quotes are gone, leaving Sun";"Mon; the three characters between
    // the names become one semicolon. The step of 2 and the loop's own increment pass over all
    // three.
    if (inner.compare(i, 3, "\";\"") == 0) {
      out += ';';
      i += 2;
    } else {
      out += inner[i];
    }
  }
  return out;
}

// A negative index asks for the whole value. Otherwise it counts from 0: index 1 of a;b;c is b,
// and an index past the last element gives an empty string.
std::string element(const std::string &value, int index) {
  if (index < 0) return value;
  std::stringstream s(value);
  std::string part;
  for (int i = 0; i <= index; ++i)
    if (!std::getline(s, part, ';')) return "";
  return part;
}

} // namespace

std::map<LocaleItem, ucs2> locale_k_values(const std::vector<std::string> &env) {
  std::vector<std::string> argv = {"/usr/bin/locale", "-k"};
  for (const auto &[category, keyword] : codeset_keywords) argv.push_back(keyword);
  for (const auto &row : item_catalogue) argv.push_back(row.keyword);
  auto r = run(argv, env);
  EXPECT_EQ(r.status, 0) << r.err;
  std::map<std::string, std::string> raw;
  std::stringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    // Splits at the first equals sign, so a value may itself contain one.
    auto equals = line.find('=');
    if (equals != std::string::npos) raw[line.substr(0, equals)] = unquoted(line.substr(equals + 1));
  }
  std::map<LocaleItem, ucs2> values;
  for (const auto &row : item_catalogue) {
    EXPECT_TRUE(raw.count(row.keyword)) << "locale -k printed no " << row.keyword;
    // The bytes are printed unconverted, so each category needs its own codeset. at() throws for a
    // category without an entry in the table, rather than decoding with an empty name.
    values[row.number] =
        ucs2_from(raw[codeset_keywords.at(row.category)], element(raw[row.keyword], row.index));
  }
  return values;
}

ucs2 ucs2_from(const std::string &codeset, const std::string &bytes) {
  iconv_t cd = iconv_open("UTF-32LE", codeset.c_str());
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << codeset; // NOLINT(performance-no-int-to-ptr)
  // One unit per input byte and one to spare, so the vector is not empty even for an empty text.
  // The units are read back as native integers, which the LE target makes correct on a
  // little-endian host.
  std::vector<uint32_t> wide(bytes.size() + 1);
  char *in = const_cast<char *>(bytes.data());
  size_t in_left = bytes.size();
  char *out = reinterpret_cast<char *>(wide.data());
  size_t out_left = wide.size() * 4;
  EXPECT_NE(iconv(cd, &in, &in_left, &out, &out_left), static_cast<size_t>(-1)) << bytes;
  iconv_close(cd);
  ucs2 text;
  // For the 7 bytes of "février" in ISO-8859-1, 32 bytes are offered and 4 remain, so 7 units are
  // read. A value above 0xFFFF becomes one U+FFFD, as the host layer is expected to do.
  for (size_t i = 0; i < (wide.size() * 4 - out_left) / 4; ++i)
    text.push_back(wide[i] > 0xFFFF ? 0xFFFD : static_cast<UniChar>(wide[i]));
  return text;
}

std::string cp850_from(const ucs2 &text) {
  iconv_t cd = iconv_open("IBM850", "UCS-2LE");
  std::string bytes;
  // Each unit is converted by itself, so one that code page 850 lacks costs a single 0x7F and the
  // rest still convert. The low byte goes first, to match UCS-2LE.
  for (UniChar unit : text) {
    char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    char *ip = in;
    size_t il = 2;
    char out[4];
    char *op = out;
    size_t ol = sizeof out;
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1))
      bytes += '\x7f';
    else
      bytes.append(out, sizeof out - ol);
  }
  iconv_close(cd);
  return bytes;
}

// Copies unit by unit, so a character beyond U+FFFF would stay as two surrogates; no terminating
// zero is added.
ucs2 ucs2_of(const std::u16string &text) { return ucs2(text.begin(), text.end()); }
