// The host layer on real locales: its values against POSIX and against `locale -k`.
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

#include "locale.h"
#include "locale_k.h"
#include "uconv.h"

namespace {

// The directory of test locales comes from the build as TEST_LOCALES. select() puts it in LOCPATH
// for this process, and the `locale -k` run is given the same path, so both sides of a comparison
// read the same locale files.
const std::string locales = TEST_LOCALES;
constexpr UniChar no_name[] = {0};

// Sets the process's locale variables for one test and clears them afterwards.
class HostLayer : public testing::Test {
protected:
  // Starts from a cleared environment, so a second call within one test replaces the first
  // selection instead of adding to it. Without that, LC_ALL=xx_YY.UTF-8 in the failure test would
  // still win over the LANG set after it.
  static void select(const std::vector<std::pair<const char *, std::string>> &vars) {
    clear();
    setenv("LOCPATH", locales.c_str(), 1);
    for (const auto &[name, value] : vars) setenv(name, value.c_str(), 1);
  }
  void TearDown() override { clear(); }

  // Only the names listed here are removed. A test that sets another LC_* variable must add it to
  // the list, or the value stays in the process for the tests that follow.
  static void clear() {
    for (const char *name : {"LC_ALL", "LANG", "LC_TIME", "LC_ADDRESS", "LC_COLLATE", "LOCPATH"})
      unsetenv(name);
  }

  // The item's text, or the platform's code when the query fails.
  static int query(LocaleItem item, ucs2 &text, const UniChar *name = no_name) {
    LocaleObject l = nullptr;
    // A refused create leaves no object to release, so the early return skips the rest.
    if (int rc = UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name, &l); rc != ULS_SUCCESS) return rc;
    UniChar *t = nullptr;
    int rc = UniQueryLocaleItem(l, item, &t);
    if (rc == ULS_SUCCESS) {
      // The units are copied before the platform's block goes back to it. The terminating zero is
      // left out, so results compare equal to ascii() and ucs2_of(), which add none.
      text.assign(t, t + UniStrlen(t));
      EXPECT_EQ(UniFreeMem(t), ULS_SUCCESS);
    }
    // The object is released even when the item query failed; rc still carries the query's code to
    // the caller.
    EXPECT_EQ(UniFreeLocaleObject(l), ULS_SUCCESS);
    return rc;
  }

  // The code is checked apart from the text: a failed query also gives an empty string, which
  // would otherwise pass for an item whose expected text is empty.
  static ucs2 text_of(LocaleItem item) {
    ucs2 text;
    EXPECT_EQ(query(item, text), ULS_SUCCESS) << "item " << item;
    return text;
  }
};

// Widens each char as it stands, which is right only below 0x80: where char is signed, the byte
// 0xE9 would become 0xFFE9. Other texts go through ucs2_of().
ucs2 ascii(const char *s) { return ucs2(s, s + std::strlen(s)); }

TEST_F(HostLayer, TheCLocaleHasTheValuesPosixFixes) {
  select({{"LC_ALL", "C"}});
  // Numeric items also arrive as text, so an unspecified count of fraction digits is the two
  // characters "-1".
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
  for (const auto &[item, value] : fixed) EXPECT_EQ(text_of(item), ascii(value)) << "item " << item;
}

// Every item of the catalogue, in locales of several codesets, is what `locale -k` prints.
TEST_F(HostLayer, EveryItemIsWhatLocaleKPrints) {
  const std::vector<std::vector<std::pair<const char *, std::string>>> selections = {
      {{"LC_ALL", "C"}},
      {{"LC_ALL", "C.UTF-8"}},
      {{"LC_ALL", "de_DE.UTF-8"}},
      {{"LC_ALL", "fr_FR.ISO-8859-1"}},
      {{"LC_ALL", "ja_JP.UTF-8"}},
      {{"LC_ALL", "ja_JP.EUC-JP"}},
      {{"LC_ALL", "ru_RU.KOI8-R"}},
      {{"LC_ALL", "xx_XX.UTF-8"}},
      {{"LANG", "de_DE.UTF-8"}, {"LC_TIME", "fr_FR.ISO-8859-1"}, {"LC_ADDRESS", "ja_JP.UTF-8"}},
  };
  for (const auto &vars : selections) {
    // The child process gets the same variables that select() sets here; the two sets must agree
    // for the comparison to mean anything.
    std::vector<std::string> env = {"LOCPATH=" + locales};
    std::string label;
    for (const auto &[name, value] : vars) {
      env.push_back(std::string(name) + "=" + value);
      label += std::string(name) + "=" + value + " ";
    }
    SCOPED_TRACE(label);
    select(vars);
    auto expected = locale_k_values(env);
    for (const auto &row : item_catalogue)
      EXPECT_EQ(text_of(row.number), expected[row.number]) << row.keyword;
  }
}

TEST_F(HostLayer, TextsComeFromEachCategorysOwnCodeset) {
  // LC_TIME overrides LANG for the month name alone, so its é is the single byte 0xE9 of
  // ISO-8859-1, while the country name is still read as UTF-8. One codeset for the whole locale
  // would garble one of the two.
  select({{"LANG", "de_DE.UTF-8"}, {"LC_TIME", "fr_FR.ISO-8859-1"}});
  EXPECT_EQ(text_of(LOCI_sMonthName2), ucs2_of(u"février"));
  EXPECT_EQ(text_of(LOCI_sCountryName), ucs2_of(u"Deutschland"));
  select({{"LC_ALL", "ru_RU.KOI8-R"}});
  EXPECT_EQ(text_of(LOCI_sDayName2), ucs2_of(u"Понедельник"));
  for (const char *name : {"ja_JP.UTF-8", "ja_JP.EUC-JP"}) {
    select({{"LC_ALL", name}});
    EXPECT_EQ(text_of(LOCI_sDayName1), ucs2_of(u"日曜日")) << name;
  }
}

TEST_F(HostLayer, ACharacterBeyondUcs2BecomesTheReplacementCharacter) {
  select({{"LC_ALL", "xx_XX.UTF-8"}});
  // UCS-2 has no surrogate pairs, so the character beyond U+FFFF yields one unit, not two, and the
  // é behind it shows that conversion goes on.
  EXPECT_EQ(text_of(LOCI_sPhoneFormat), ucs2_of(u"a\uFFFDé"));
}

TEST_F(HostLayer, TheLocaleFollowsTheEnvironmentFromOneObjectToTheNext) {
  select({{"LC_ALL", "C"}});
  EXPECT_EQ(text_of(LOCI_sDayName1), ascii("Sunday"));
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(text_of(LOCI_sDayName1), ascii("Sonntag"));
  unsetenv("LC_ALL");
  setenv("LANG", "fr_FR.ISO-8859-1", 1);
  EXPECT_EQ(text_of(LOCI_sDayName1), ascii("dimanche"));
  setenv("LC_ALL", "C", 1); // LC_ALL wins over LANG
  EXPECT_EQ(text_of(LOCI_sDayName1), ascii("Sunday"));
}

// No item is a collation item, so a missing collation locale does not stop the listing.
TEST_F(HostLayer, TheCollationCategoryIsNotLoaded) {
  select({{"LANG", "de_DE.UTF-8"}, {"LC_COLLATE", "xx_YY.UTF-8"}});
  EXPECT_EQ(text_of(LOCI_sDayName1), ascii("Sonntag"));
}

TEST_F(HostLayer, ALocaleCanBeNamed) {
  select({{"LC_ALL", "C"}});
  ucs2 text;
  auto name = ucs2_of(u"de_DE.UTF-8");
  // ucs2_of() adds no terminator, and the platform expects a zero-terminated name. LC_ALL is C
  // here, so "März" can only come from the name passed.
  name.push_back(0);
  EXPECT_EQ(query(LOCI_sMonthName3, text, name.data()), ULS_SUCCESS);
  EXPECT_EQ(text, ucs2_of(u"März"));
}

TEST_F(HostLayer, FailuresHaveTheirOwnCodes) {
  ucs2 text;
  select({{"LC_ALL", "C"}});
  // Items run from 1 to 136: 0 and 137 are the nearest numbers outside.
  EXPECT_EQ(query(0, text), ULS_INVALIDITEM);
  EXPECT_EQ(query(137, text), ULS_INVALIDITEM);
  EXPECT_EQ(query(-5, text), ULS_INVALIDITEM);
  select({{"LC_ALL", "xx_YY.UTF-8"}});
  EXPECT_EQ(query(1, text), ULS_NOTINSTALLED);
  select({{"LANG", "de_DE.UTF-8/../x"}});
  EXPECT_EQ(query(1, text), ULS_BADLOCALENAME);

  LocaleObject l = nullptr;
  EXPECT_EQ(UniCreateLocaleObject(2, no_name, &l), ULS_INVALID);
  EXPECT_EQ(UniCreateLocaleObject(UNI_UCS_STRING_POINTER, nullptr, &l), ULS_INVALID);
  EXPECT_EQ(UniCreateLocaleObject(UNI_UCS_STRING_POINTER, no_name, nullptr), ULS_INVALID);
  UniChar *t = nullptr;
  EXPECT_EQ(UniQueryLocaleItem(nullptr, 1, &t), ULS_BADOBJECT);
  EXPECT_EQ(UniFreeLocaleObject(nullptr), ULS_BADOBJECT);
  EXPECT_EQ(UniFreeMem(nullptr), ULS_INVALID);
}

// The lookup on the host layer, at the limits of the item text buffer.
TEST_F(HostLayer, TheLookupConvertsToCodePage850WithinFiftyBytes) {
  // Larger than the 50 bytes the lookup is told about, so that a write past the capacity can be
  // seen in the buffer itself.
  char buffer[64];
  select({{"LC_ALL", "de_DE.UTF-8"}});
  ASSERT_EQ(locale(LOCI_sMonthName3, buffer, 50), 0);
  EXPECT_STREQ(buffer, "M\x84rz");
  select({{"LC_ALL", "ja_JP.UTF-8"}});
  ASSERT_EQ(locale(LOCI_sDayName1, buffer, 50), 0); // 日曜日: none of it in code page 850
  EXPECT_STREQ(buffer, "\x7f\x7f\x7f");

  select({{"LC_ALL", "xx_XX.UTF-8"}});
  // The messages bypass stdio and go straight to descriptor 2, which is what gtest redirects. The
  // two lookups that succeed must add nothing to the capture.
  testing::internal::CaptureStderr();
  EXPECT_EQ(locale(LOCI_sNameMr, buffer, 50), 0);
  // 49 bytes and the NUL fill the capacity of 50 exactly.
  EXPECT_EQ(std::strlen(buffer), 49U);
  EXPECT_EQ(locale(LOCI_sNameMiss, buffer, 50), 0); // 49 bytes in code page 850, 50 in UTF-8
  // The literal is split because a hex escape takes every hex digit that follows: "\x8eb" would be
  // read as one escape.
  EXPECT_EQ(std::string(buffer, 2), "\x8e"
                                    "b");
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(locale(LOCI_sNameMrs, buffer, 50), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "UniUconvFromUcs error: return code = " + std::to_string(ULS_BUFFERFULL) +
                "\nUnicode string was not completely converted\n");
  // Index 50 is the first byte beyond the capacity; it must still hold the fill.
  EXPECT_EQ(buffer[50], 'x');
}

} // namespace
