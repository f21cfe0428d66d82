// The differential check: for one locale of every charset that glibc builds locales in, the
// platform's text for every item and the program's line for it against what `locale -k`
// prints, decoded apart from the program by iconv(1). One line per mismatch, then a summary.
// The list of locales and the folder they are compiled in can be changed through
// EVERY_CHARSET_LIST and EVERY_CHARSET_LOCALES: tests/compare_every_locale.sh runs the same
// check over every locale that glibc supports.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "item_dump.h"
#include "listing_expectations.h"
#include "locale_k.h"
#include "process.h"

namespace {

std::string setting(const char *name, const char *fallback) {
  const char *value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

std::string hex(const ucs2 &text) {
  std::ostringstream s;
  for (UniChar u : text) s << std::hex << u << ' ';
  return s.str();
}

std::string visible(const std::string &line) {
  std::string v;
  for (char c : line) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F)
      v += c;
    else if (c != '\n') {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", b);
      v += code;
    }
  }
  return v;
}

// The program's line for each item of a listing.
std::map<LocaleItem, std::string> lines_by_item(const std::string &out) {
  std::map<LocaleItem, std::string> lines;
  std::stringstream s(out.substr(std::min(out.size(), listing_header.size())));
  for (std::string line; std::getline(s, line);) lines[std::atoi(line.c_str())] = line + "\n";
  return lines;
}

TEST(EveryCharset, EveryItemIsWhatLocaleKPrints) {
  std::ifstream list(setting("EVERY_CHARSET_LIST", EVERY_CHARSET_LIST));
  const std::string locpath = "LOCPATH=" + setting("EVERY_CHARSET_LOCALES", TEST_LOCALES);
  size_t locales = 0;
  size_t comparisons = 0;
  size_t mismatches = 0;
  auto mismatch = [&](const std::string &name, LocaleItem n, const std::string &what) {
    ++mismatches;
    std::printf("mismatch %s item %d: %s\n", name.c_str(), n, what.c_str());
  };
  for (std::string name; std::getline(list, name);) {
    if (name.empty()) continue;
    SCOPED_TRACE(name);
    ++locales;
    std::vector<std::string> env = {locpath, "LC_ALL=" + name};
    auto expected = locale_k_values(env);
    auto items = platform_items(env);
    for (const auto &row : item_catalogue) {
      ++comparisons;
      const auto &item = items[row.number];
      if (item.rc != ULS_SUCCESS)
        mismatch(name, row.number, "the platform fails with code " + std::to_string(item.rc));
      else if (item.text != expected[row.number])
        mismatch(name, row.number,
                 "the platform gives " + hex(item.text) + "for " + hex(expected[row.number]));
    }
    auto listing = expected_listing_of(env);
    auto r = run({PROGRAM}, env);
    auto printed = lines_by_item(r.out);
    for (const auto &row : item_catalogue) {
      ++comparisons;
      std::string want = listing.lines.contains(row.number) ? listing.lines[row.number] : "no line";
      std::string got = printed.contains(row.number) ? printed[row.number] : "no line";
      if (want != got)
        mismatch(name, row.number, "the listing has " + visible(got) + " for " + visible(want));
    }
    ++comparisons;
    if (r.err != listing.err || r.status != 0)
      mismatch(name, 0, "the messages are " + visible(r.err) + " for " + visible(listing.err));
  }
  std::printf("%zu locales, %zu comparisons, %zu mismatches\n", locales, comparisons, mismatches);
  EXPECT_GT(locales, 0U);
  EXPECT_EQ(mismatches, 0U);
}

} // namespace
