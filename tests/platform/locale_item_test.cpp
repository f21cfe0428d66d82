// SPDX-License-Identifier: MIT
// Locale items on real locales: their values against POSIX and against `locale -k`. The
// environment is read once per process, so each environment is a run of item_dump.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/host/langinfo_word.h"
#include "tests/support/against_locale_k.h"
#include "tests/support/broken_setups.h"
#include "tests/support/item_dump.h"
#include "tests/support/locale_k.h"
#include "tests/support/process.h"

namespace {

const std::string locpath = "LOCPATH=" TEST_LOCALES;

ucs2 ascii(const char *s) { return ucs2(s, s + std::strlen(s)); }

// The item's text in `env`, which must be fetched.
ucs2 text_of(const std::map<LocaleItem, dumped_item> &items, LocaleItem item) {
  const auto &found = items.at(item);
  EXPECT_EQ(found.rc, ULS_SUCCESS) << "item " << item;
  return found.text;
}

// glibc keeps a word in the first four bytes of the pointer that it returns; on a 64-bit
// big-endian machine those are the pointer's high half.
TEST(LocaleItem, AWordIsTheFirstFourBytesOfThePointer) {
  for (uint32_t word : {297U, 19971130U, 3000000000U}) {
    const char *value = nullptr;
    std::memcpy(static_cast<void *>(&value), &word, sizeof word);
    EXPECT_EQ(langinfo_word(value), static_cast<int32_t>(word));
  }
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
    auto mismatches = platform_mismatches(env);
    EXPECT_TRUE(mismatches.empty()) << env.back() << ":\n" << joined(mismatches);
  }
}

// One category in another charset than the rest, for each category, in a locale whose texts
// there are not ASCII (where any locale has such texts); and two or three iconv codesets at
// once, which must each keep their own decoder.
TEST(LocaleItem, EachCategoryIsReadInItsOwnCodeset) {
  const std::vector<std::vector<std::string>> selections = {
      {"LANG=de_DE.UTF-8", "LC_CTYPE=ru_RU.KOI8-R"},
      {"LANG=de_DE.UTF-8", "LC_TIME=ru_RU.KOI8-R"},
      {"LANG=de_DE.UTF-8", "LC_NUMERIC=ru_RU.KOI8-R"},
      {"LANG=de_DE.UTF-8", "LC_MONETARY=ru_RU.KOI8-R"},
      {"LANG=de_DE.UTF-8", "LC_MESSAGES=ru_RU.KOI8-R"},
      {"LANG=de_DE.UTF-8", "LC_PAPER=ru_RU.KOI8-R"},
      {"LANG=de_DE.UTF-8", "LC_NAME=mk_MK.ISO-8859-5"},
      {"LANG=de_DE.UTF-8", "LC_ADDRESS=ru_RU.KOI8-R"},
      {"LANG=fr_FR.ISO-8859-1", "LC_TELEPHONE=xx_XX.UTF-8"},
      {"LANG=de_DE.UTF-8", "LC_MEASUREMENT=ru_RU.KOI8-R"},
      {"LANG=de_DE.UTF-8", "LC_IDENTIFICATION=an_ES.ISO-8859-15"},
      {"LANG=fr_FR.ISO-8859-1", "LC_TIME=ru_RU.KOI8-R"},
      {"LANG=ru_RU.KOI8-R", "LC_NAME=mk_MK.ISO-8859-5", "LC_MONETARY=fr_FR.ISO-8859-1",
       "LC_ADDRESS=ja_JP.EUC-JP"},
  };
  for (auto env : selections) {
    env.push_back(locpath);
    auto mismatches = platform_mismatches(env);
    EXPECT_TRUE(mismatches.empty()) << env[0] << " " << env[1] << ":\n" << joined(mismatches);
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

// A grouping ends with CHAR_MAX, "no further grouping", which reads -1, as in `locale -k`,
// and is handed out whole, however many parts it has; a single byte is a signed number, 127
// and -1 included; a word is a signed 32-bit number.
TEST(LocaleItem, NumbersReadAsLocaleKPrintsThem) {
  auto items = platform_items({locpath, "LC_ALL=xx_GR.UTF-8"});
  std::string forty_parts = "3;2";
  for (int i = 0; i < 37; ++i) forty_parts += ";1";
  forty_parts += ";-1";
  const std::pair<LocaleItem, std::string> numbers[] = {
      {LOCI_sGrouping, "3;-1"},  {LOCI_sMonGrouping, forty_parts},  {LOCI_iIntlFracDigits, "127"},
      {LOCI_iFracDigits, "-1"},  {LOCI_iNegSignPosition, "-1"},     {LOCI_iWeekFirstDay, "-1"},
      {LOCI_iPaperHeight, "-1"}, {LOCI_iPaperWidth, "-1294967296"}, {LOCI_iCountryNumber, "-1294967296"},
  };
  for (const auto &[item, value] : numbers) EXPECT_EQ(text_of(items, item), ascii(value.c_str())) << item;
}

// The decoders that keep a letter back in case a combining mark follows give it up at the
// end of every text, and nothing of one text shows in the next.
TEST(LocaleItem, StatefulCodesetsLoseNoCharacter) {
  for (const char *name :
       {"LC_ALL=yi_US.CP1255", "LC_ALL=vi_VN.CP1258", "LC_ALL=vi_VN.TCVN5712-1", "LC_ALL=xx_VN.CP1258"}) {
    auto mismatches = platform_mismatches({locpath, name});
    EXPECT_TRUE(mismatches.empty()) << name << ":\n" << joined(mismatches);
  }
  EXPECT_EQ(text_of(platform_items({locpath, "LC_ALL=yi_US.CP1255"}), LOCI_sNoString),
            ucs2_from_utf16(u"קײן"));
  EXPECT_EQ(text_of(platform_items({locpath, "LC_ALL=vi_VN.CP1258"}), LOCI_sCodeset), ascii("CP1258"));
  // A letter kept back comes out before the replacement of a byte the codeset lacks.
  auto damaged =
      platform_items({"LOCPATH=" + patched_locale("xx_VN.CP1258", "LC_NAME", std::string("aQb\0", 4),
                                                  std::string("a\x81"
                                                              "b\0",
                                                              4)),
                      "LC_ALL=xx_VN.CP1258"});
  EXPECT_EQ(text_of(damaged, LOCI_sNameMr), ucs2_from_utf16(u"a\uFFFDb"));
}

} // namespace
