// Locale items on real locales: their values against POSIX and against `locale -k`. The
// environment is read once per process, so each environment is a run of item_dump.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "item_dump.h"
#include "locale_k.h"
#include "process.h"

namespace {

const std::string locpath = "LOCPATH=" TEST_LOCALES;

ucs2 ascii(const char *s) { return ucs2(s, s + std::strlen(s)); }

// The item's text in `env`, which must be fetched.
ucs2 text_of(const std::map<LocaleItem, dumped_item> &items, LocaleItem item) {
  const auto &found = items.at(item);
  EXPECT_EQ(found.rc, ULS_SUCCESS) << "item " << item;
  return found.text;
}

TEST(LocaleItem, TheCLocaleHasTheValuesPosixFixes) {
  auto items = platform_items({"LC_ALL=C"});
  const std::pair<LocaleItem, const char *> fixed[] = {
      {LOCI_sCodeset, "ANSI_X3.4-1968"},
      {LOCI_sDayName1, "Sunday"},
      {LOCI_sAbbrevDayName7, "Sat"},
      {LOCI_sMonthName9, "September"},
      {LOCI_sAbbrevMonthName12, "Dec"},
      {LOCI_sAm, "AM"},
      {LOCI_sPm, "PM"},
      {LOCI_sDateTimeFormat, "%a %b %e %H:%M:%S %Y"},
      {LOCI_sDateFormat, "%m/%d/%y"},
      {LOCI_sTimeFormat, "%H:%M:%S"},
      {LOCI_sTimeFormatAmPm, "%I:%M:%S %p"},
      {LOCI_sDecimal, "."},
      {LOCI_sThousand, ""},
      {LOCI_sGrouping, "-1"},
      {LOCI_sYesExpression, "^[yY]"},
      {LOCI_sNoExpression, "^[nN]"},
      {LOCI_iFracDigits, "-1"},
      {LOCI_sCurrencyString, "-"},
  };
  for (const auto &[item, value] : fixed) EXPECT_EQ(text_of(items, item), ascii(value)) << "item " << item;
}

// Every item of the catalogue, in locales of several codesets and in one that mixes them, is
// what `locale -k` prints.
TEST(LocaleItem, EveryItemIsWhatLocaleKPrints) {
  const std::vector<std::vector<std::string>> selections = {
      {"LC_ALL=C"},
      {"LC_ALL=C.UTF-8"},
      {locpath, "LC_ALL=de_DE.UTF-8"},
      {locpath, "LC_ALL=fr_FR.ISO-8859-1"},
      {locpath, "LC_ALL=ja_JP.UTF-8"},
      {locpath, "LC_ALL=xx_XX.UTF-8"},
      {locpath, "LC_ALL=xx_GR.UTF-8"},
      {locpath, "LANG=de_DE.UTF-8", "LC_TIME=fr_FR.ISO-8859-1", "LC_ADDRESS=ja_JP.UTF-8"},
  };
  for (const auto &env : selections) {
    SCOPED_TRACE(env.back());
    auto expected = locale_k_values(env);
    auto items = platform_items(env);
    for (const auto &row : item_catalogue)
      EXPECT_EQ(text_of(items, row.number), expected[row.number]) << row.keyword;
  }
}

TEST(LocaleItem, TextsComeFromEachCategorysOwnCodeset) {
  auto mixed = platform_items({locpath, "LANG=de_DE.UTF-8", "LC_TIME=fr_FR.ISO-8859-1"});
  EXPECT_EQ(text_of(mixed, LOCI_sMonthName2), ucs2_from_utf16(u"février"));
  EXPECT_EQ(text_of(mixed, LOCI_sCountryName), ucs2_from_utf16(u"Deutschland"));
  EXPECT_EQ(text_of(platform_items({locpath, "LC_ALL=ru_RU.KOI8-R"}), LOCI_sDayName2),
            ucs2_from_utf16(u"Понедельник"));
  for (const char *name : {"LC_ALL=ja_JP.UTF-8", "LC_ALL=ja_JP.EUC-JP"})
    EXPECT_EQ(text_of(platform_items({locpath, name}), LOCI_sDayName1), ucs2_from_utf16(u"日曜日")) << name;
}

TEST(LocaleItem, ACharacterBeyondUcs2BecomesTheReplacementCharacter) {
  auto items = platform_items({locpath, "LC_ALL=xx_XX.UTF-8"});
  EXPECT_EQ(text_of(items, LOCI_sPhoneFormat), ucs2_from_utf16(u"a\uFFFDé"));
}

// A grouping ends with CHAR_MAX, "no further grouping", which reads -1, as in `locale -k`;
// a single byte is a signed number, 127 and -1 included.
TEST(LocaleItem, GroupingsAndSingleBytesReadAsLocaleKPrintsThem) {
  auto items = platform_items({locpath, "LC_ALL=xx_GR.UTF-8"});
  EXPECT_EQ(text_of(items, LOCI_sGrouping), ascii("3;-1"));
  EXPECT_EQ(text_of(items, LOCI_sMonGrouping), ascii("3;2;-1"));
  EXPECT_EQ(text_of(items, LOCI_iIntlFracDigits), ascii("127"));
  EXPECT_EQ(text_of(items, LOCI_iFracDigits), ascii("-1"));
  EXPECT_EQ(text_of(items, LOCI_iNegSignPosition), ascii("-1"));
}

// The decoders that keep a letter back in case a combining mark follows give it up at the
// end of every text, and nothing of one text shows in the next.
TEST(LocaleItem, StatefulCodesetsLoseNoCharacter) {
  for (const char *name : {"LC_ALL=yi_US.CP1255", "LC_ALL=vi_VN.CP1258", "LC_ALL=vi_VN.TCVN5712-1"}) {
    SCOPED_TRACE(name);
    auto items = platform_items({locpath, name});
    auto expected = locale_k_values({locpath, name});
    for (const auto &row : item_catalogue)
      EXPECT_EQ(text_of(items, row.number), expected[row.number]) << row.keyword;
  }
  EXPECT_EQ(text_of(platform_items({locpath, "LC_ALL=yi_US.CP1255"}), LOCI_sNoString),
            ucs2_from_utf16(u"קײן"));
  EXPECT_EQ(text_of(platform_items({locpath, "LC_ALL=vi_VN.CP1258"}), LOCI_sCodeset), ascii("CP1258"));
}

// No item is a collation item, so a missing collation locale does not stop the listing.
TEST(LocaleItem, TheCollationCategoryIsNotLoaded) {
  auto items = platform_items({locpath, "LANG=de_DE.UTF-8", "LC_COLLATE=xx_YY.UTF-8"});
  EXPECT_EQ(text_of(items, LOCI_sDayName1), ascii("Sonntag"));
}

TEST(LocaleItem, ASelectionThatFailsNamesItsCause) {
  // An installed locale with a damaged file: glibc says ENOENT for it, as for a missing one.
  namespace fs = std::filesystem;
  fs::path damaged = fs::path(testing::TempDir()) / ("damaged-locales." + std::to_string(getpid()));
  fs::remove_all(damaged);
  fs::create_directories(damaged);
  ASSERT_EQ(run({"/bin/cp", "-R", TEST_LOCALES "/xx_GR.UTF-8", damaged.string()}, {}).status, 0);
  { std::ofstream emptied(damaged / "xx_GR.UTF-8" / "LC_TIME", std::ios::trunc); }
  const struct {
    std::vector<std::string> env;
    int rc;
  } cases[] = {
      {{"LC_ALL=xx_YY.UTF-8"}, ULS_NOTINSTALLED},
      {{locpath, "LANG=xx_YY.UTF-8"}, ULS_NOTINSTALLED},
      {{"LANG=de_DE.UTF-8/../x"}, ULS_BADLOCALENAME},
      {{"LOCPATH=" + damaged.string(), "LC_ALL=xx_GR.UTF-8"}, ULS_LOADFAILED},
      // Only the time category is missing.
      {{locpath, "LANG=xx_GR.UTF-8", "LC_TIME=xx_YY.UTF-8"}, ULS_NOTINSTALLED},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.env.back().substr(0, 40));
    // Every create fails alike: glibc refuses a locale it failed to load again without saying
    // why, and the first cause still stands.
    for (const auto &[number, item] : platform_items(k.env)) EXPECT_EQ(item.rc, k.rc) << "item " << number;
  }
  fs::remove_all(damaged);
}

} // namespace
