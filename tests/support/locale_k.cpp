// SPDX-License-Identifier: MIT
#include "tests/support/locale_k.h"

#include <gtest/gtest.h>
#include <sstream>

#include "tests/support/c_library.h"
#include "tests/support/process.h"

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
  // A value of one character, even a lone quote, comes back as it is, so the substr below always
  // has two ends to cut.
  if (raw.size() < 2 || raw.front() != '"') return raw;
  std::string inner = raw.substr(1, raw.size() - 2);
  std::string out;
  for (size_t i = 0; i < inner.size(); ++i) {
    // With the outer quotes gone, "a";"b" has become a";"b, and the three characters between a and
    // b shrink to one semicolon. The loop's own step passes the third of them.
    if (inner.compare(i, 3, "\";\"") == 0) {
      out += ';';
      i += 2;
    } else {
      out += inner[i];
    }
  }
  return out;
}

// A negative index takes the value whole, semicolons included. For a;b, index 1 gives b and index
// 2 gives an empty string.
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
  // The codesets are asked for in the same run as the items, so both reflect one environment.
  for (const auto &[category, keyword] : codeset_keywords) argv.push_back(keyword);
  for (const auto &row : item_catalogue) argv.push_back(row.keyword);
  std::vector<std::string> with = env;
  auto r = run(under_c_library(argv, with), with);
  EXPECT_EQ(r.status, 0) << r.err;
  std::map<std::string, std::string> raw;
  std::stringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    auto equals = line.find('=');
    // Only the first equals sign splits the line; later ones stay in the value.
    if (equals != std::string::npos) raw[line.substr(0, equals)] = unquoted(line.substr(equals + 1));
  }
  // Each codeset's texts decoded in one run of iconv.
  std::map<std::string, std::vector<const item_names *>> by_codeset;
  for (const auto &row : item_catalogue) {
    EXPECT_TRUE(raw.count(row.keyword)) << "locale -k printed no " << row.keyword;
    // A category without an entry in codeset_keywords makes at() throw, so a new category in the
    // catalogue needs one there.
    by_codeset[raw[codeset_keywords.at(row.category)]].push_back(&row);
  }
  std::map<LocaleItem, ucs2> values;
  for (const auto &[codeset, rows] : by_codeset) {
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    for (const auto *row : rows) texts.push_back(element(raw[row->keyword], row->index));
    auto decoded = decoded_by_iconv_program(codeset, texts);
    // Texts were gathered in the order of rows, so the same index pairs each decoded text with its
    // item.
    for (size_t i = 0; i < rows.size(); ++i) values[rows[i]->number] = decoded[i];
  }
  return values;
}
