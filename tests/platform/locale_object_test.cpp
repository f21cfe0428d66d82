// SPDX-License-Identifier: MIT
// Locale objects: by name and by the environment, the codes of their failures, and the
// memory of their item texts.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iconv.h>
#include <initializer_list>
#include <locale.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "tests/support/broken_setups.h"
#include "tests/support/fresh_process.h"
#include "tests/support/no_address_space.h"
#include "tests/support/no_descriptors.h"
#include "tests/support/sanitizers.h"
#include "tests/support/scoped_env.h"
#include "tests/support/text_oracles.h"

namespace {

ucs2 name_of(const char *name) {
  ucs2 u(name, name + std::strlen(name));
  u.push_back(0);
  return u;
}

// The item's text from `l`, or its code as text.
std::string query(LocaleObject l, LocaleItem item) {
  UniChar *t = nullptr;
  if (int rc = UniQueryLocaleItem(l, item, &t); rc != ULS_SUCCESS) return "code " + std::to_string(rc);
  std::string a;
  for (const UniChar *u = t; *u != 0; ++u) a += *u < 0x80 ? static_cast<char>(*u) : '?';
  UniFreeMem(t);
  return a;
}

TEST(LocaleObject, ALocaleCanBeNamed) {
  scoped_env locpath("LOCPATH", TEST_LOCALES);
  LocaleObject l = nullptr;
  ASSERT_EQ(UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name_of("de_DE.UTF-8").data(), &l), ULS_SUCCESS);
  EXPECT_EQ(query(l, LOCI_sDayName1), "Sonntag");
  EXPECT_EQ(UniFreeLocaleObject(l), ULS_SUCCESS);
  EXPECT_EQ(UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name_of("xx_YY.UTF-8").data(), &l),
            ULS_NOTINSTALLED);
  EXPECT_EQ(UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name_of("de_DE/../x").data(), &l),
            ULS_BADLOCALENAME);
  const UniChar not_ascii[] = {'d', 0xE9, 0};
  EXPECT_EQ(UniCreateLocaleObject(UNI_UCS_STRING_POINTER, not_ascii, &l), ULS_BADLOCALENAME);
  // The longest name the C library takes, and one more letter, which a sanitizer sees copied
  // one byte too far if the name's room is short by its zero.
  const std::string longest(255, 'a');
  EXPECT_EQ(UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name_of(longest.c_str()).data(), &l),
            ULS_NOTINSTALLED);
  EXPECT_EQ(UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name_of((longest + "a").c_str()).data(), &l),
            ULS_BADLOCALENAME);
}

TEST(LocaleObject, ArgumentsThatAreNotValidHaveTheirOwnCodes) {
  const UniChar empty[] = {0};
  LocaleObject l = nullptr;
  EXPECT_EQ(UniCreateLocaleObject(2, empty, &l), ULS_INVALID);
  EXPECT_EQ(UniCreateLocaleObject(UNI_UCS_STRING_POINTER, nullptr, &l), ULS_INVALID);
  EXPECT_EQ(UniCreateLocaleObject(UNI_UCS_STRING_POINTER, empty, nullptr), ULS_INVALID);
  UniChar *t = nullptr;
  EXPECT_EQ(UniQueryLocaleItem(nullptr, 1, &t), ULS_BADOBJECT);
  EXPECT_EQ(UniFreeLocaleObject(nullptr), ULS_BADOBJECT);
  EXPECT_EQ(UniFreeMem(nullptr), ULS_INVALID);

  ASSERT_EQ(UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name_of("C").data(), &l), ULS_SUCCESS);
  for (LocaleItem item : {0, 137, -5}) EXPECT_EQ(query(l, item), "code " + std::to_string(ULS_INVALIDITEM));
  EXPECT_EQ(UniQueryLocaleItem(l, 1, nullptr), ULS_INVALID);
  EXPECT_EQ(UniFreeLocaleObject(l), ULS_SUCCESS);
}

// Texts held at once are apart, and a text released twice, or a pointer into a text, is refused.
TEST(LocaleObject, ItemTextsHeldAtOnceAreApart) {
  LocaleObject l = nullptr;
  ASSERT_EQ(UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name_of("C").data(), &l), ULS_SUCCESS);
  UniChar *first = nullptr;
  UniChar *second = nullptr;
  ASSERT_EQ(UniQueryLocaleItem(l, LOCI_sDayName1, &first), ULS_SUCCESS);
  ASSERT_EQ(UniQueryLocaleItem(l, LOCI_sDayName2, &second), ULS_SUCCESS);
  EXPECT_NE(first, second);
  // Memory inside a text is no text that a query handed out.
  EXPECT_EQ(UniFreeMem(first + 1), ULS_INVALID);
  EXPECT_EQ(ucs2(first, first + UniStrlen(first)), ucs2_from_utf16(u"Sunday"));
  EXPECT_EQ(ucs2(second, second + UniStrlen(second)), ucs2_from_utf16(u"Monday"));
  EXPECT_EQ(UniFreeMem(first), ULS_SUCCESS);
  EXPECT_EQ(UniFreeMem(second), ULS_SUCCESS);
  EXPECT_EQ(UniFreeMem(first), ULS_INVALID);
  EXPECT_EQ(UniFreeMem(second), ULS_INVALID);
  UniChar never_handed_out[] = {'a', 0};
  EXPECT_EQ(UniFreeMem(never_handed_out), ULS_INVALID);
  EXPECT_EQ(UniFreeLocaleObject(l), ULS_SUCCESS);
}

// A text that outgrows its block moves it: the text handed out before is released once only.
// In a process of its own, whose block is still the least one.
TEST(LocaleObject, ATextThatOutgrowsItsBlockIsReleasedOnce) {
  in_fresh_process([]() -> std::string {
    setenv("LOCPATH", TEST_LOCALES, 1);
    LocaleObject l = nullptr;
    if (UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name_of("xx_XX.UTF-8").data(), &l) != ULS_SUCCESS)
      return "no locale\n";
    std::string wrong;
    for (LocaleItem item : {LOCI_sCountryName, LOCI_sCountryPost, LOCI_sCountryName}) {
      UniChar *text = nullptr;
      if (UniQueryLocaleItem(l, item, &text) != ULS_SUCCESS) return "no text\n";
      if (UniStrlen(text) != (item == LOCI_sCountryName ? 127U : 128U)) wrong += "length\n";
      if (UniFreeMem(text) != ULS_SUCCESS) wrong += "first release\n";
      if (UniFreeMem(text) != ULS_INVALID) wrong += "second release\n";
    }
    UniFreeLocaleObject(l);
    return wrong;
  });
}

// Texts that fill a block to its last unit, the one for the terminating zero, or one past it:
// numbers and lists, which start from no estimate of their size, in the least block and in
// the block it grows to, and a grouping with a separator in the least block's last unit. Each
// is the first text of a process of its own, whose block is still the least one; only a
// sanitizer sees a write one unit too far.
TEST(LocaleObject, TextsAtTheEdgesOfTheirBlocksAreWhole) {
  std::string grouping;
  for (int i = 0; i < 63; ++i) grouping += "1;";
  std::string alt_digits;
  for (int i = 0; i < 84; ++i) alt_digits += "ee;";
  const struct {
    LocaleItem item;
    std::string text;
  } cases[] = {
      {LOCI_sGrouping, grouping + "-1"},                // 128 units
      {LOCI_sMonGrouping, grouping + "1;1"},            // 129 units, the 128th a separator
      {LOCI_sAltDigits, alt_digits + "ee"},             // 254 units
      {LOCI_sCountryName, "C" + std::string(126, 'c')}, // 127 units
      {LOCI_sCountryPost, "D" + std::string(127, 'd')}, // 128 units
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.item);
    in_fresh_process([&k]() -> std::string {
      setenv("LOCPATH", TEST_LOCALES, 1);
      LocaleObject l = nullptr;
      if (UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name_of("xx_XX.UTF-8").data(), &l) != ULS_SUCCESS)
        return "no locale\n";
      std::string text = query(l, k.item);
      UniFreeLocaleObject(l);
      return text == k.text ? "" : "text: " + text + "\n";
    });
  }
}

std::string selected_day() {
  const UniChar empty[] = {0};
  LocaleObject l = nullptr;
  if (int rc = UniCreateLocaleObject(UNI_UCS_STRING_POINTER, empty, &l); rc != ULS_SUCCESS)
    return "code " + std::to_string(rc);
  std::string day = query(l, LOCI_sDayName1);
  UniFreeLocaleObject(l);
  return day;
}

// The empty name selects what the environment said at the first create for it.
TEST(LocaleObject, TheEnvironmentIsReadAtTheFirstCreate) {
  in_fresh_process([]() -> std::string {
    setenv("LOCPATH", TEST_LOCALES, 1);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    if (selected_day() != "Sonntag") return "first: " + selected_day() + "\n";
    setenv("LC_ALL", "C", 1);
    if (selected_day() != "Sonntag") return "after a change: " + selected_day() + "\n";
    return "";
  });
}

// A create by name neither takes nor changes what the empty name selects, whatever that is in
// this process (memcheck runs this in the test process itself).
TEST(LocaleObject, ANamedLocaleAndTheSelectedOneAreApart) {
  std::string selected = selected_day();
  scoped_env locpath("LOCPATH", TEST_LOCALES);
  LocaleObject l = nullptr;
  ASSERT_EQ(UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name_of("de_DE.UTF-8").data(), &l), ULS_SUCCESS);
  EXPECT_EQ(query(l, LOCI_sDayName1), "Sonntag");
  EXPECT_EQ(selected_day(), selected);
  EXPECT_EQ(UniFreeLocaleObject(l), ULS_SUCCESS);
  EXPECT_EQ(selected_day(), selected);
}

// A refusal stands for the whole process: the environment is read once, and reading it again
// for every item would cost three times a listing of a missing locale.
TEST(LocaleObject, ARefusalIsRemembered) {
  in_fresh_process([]() -> std::string {
    setenv("LC_ALL", "xx_YY.UTF-8", 1);
    const std::string expected = "code " + std::to_string(ULS_NOTINSTALLED);
    if (selected_day() != expected) return "first: " + selected_day() + "\n";
    setenv("LC_ALL", "C", 1);
    if (selected_day() != expected) return "after a change: " + selected_day() + "\n";
    return "";
  });
}

// glibc refuses a locale it failed to load again without saying why: the cause is the one that
// locale was refused for, never that of another name refused in between.
TEST(LocaleObject, ARefusalsCauseBelongsToTheNameRefused) {
  in_fresh_process([]() -> std::string {
    // This process ends without running destructors: it removes its folder itself.
    const std::string damaged = damaged_locale("xx_GR.UTF-8", "LC_TIME");
    setenv("LOCPATH", damaged.c_str(), 1);
    LocaleObject l = nullptr;
    const std::string loadfailed = std::to_string(ULS_LOADFAILED);
    int rc = UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name_of("xx_GR.UTF-8").data(), &l);
    if (rc != ULS_LOADFAILED) return "damaged: " + std::to_string(rc) + "\n";
    rc = UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name_of("nothere").data(), &l);
    if (rc != ULS_NOTINSTALLED) return "missing: " + std::to_string(rc) + "\n";
    rc = UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name_of("xx_GR.UTF-8").data(), &l);
    if (rc != ULS_LOADFAILED) return "damaged again: " + std::to_string(rc) + "\n";
    setenv("LC_ALL", "xx_GR.UTF-8", 1);
    std::string selected = selected_day();
    std::filesystem::remove_all(damaged);
    return selected == "code " + loadfailed ? "" : "selected: " + selected + "\n";
  });
}

// Out of descriptors, a locale is not "not installed". glibc remembers the failed load and
// refuses it again later without trying: then the locale is there, but cannot be loaded.
TEST(LocaleObject, ALackOfDescriptorsIsNotAMissingLocale) {
  in_fresh_process([]() -> std::string {
    setenv("LOCPATH", TEST_LOCALES, 1);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    {
      no_descriptors none;
      if (std::string day = selected_day(); day != "code " + std::to_string(ULS_NORESOURCE))
        return "short of descriptors: " + day + "\n";
    }
    if (std::string day = selected_day(); day != "code " + std::to_string(ULS_LOADFAILED))
      return "afterwards: " + day + "\n";
    return "";
  });
}

// After a refusal that may pass (a lack of memory or of descriptors, a locale that could not
// be loaded) the next create reads the environment again: here it selects C. glibc remembers
// the locale it failed to load, so it is never the same one.
TEST(LocaleObject, ARefusalThatMayPassIsTriedAgain) {
  const struct {
    const char *name;
    std::string (*refused)(); // the selected locale's first create: its code, or what went wrong
    int code;
  } cases[] = {
      {"memory",
       []() -> std::string {
         no_address_space none;
         return selected_day();
       },
       ULS_NOMEMORY},
      {"descriptors",
       []() -> std::string {
         no_descriptors none;
         return selected_day();
       },
       ULS_NORESOURCE},
      {"a damaged file",
       []() -> std::string {
         // This process ends without running destructors: it removes its folder itself.
         const std::string damaged = damaged_locale("xx_GR.UTF-8", "LC_TIME");
         setenv("LOCPATH", damaged.c_str(), 1);
         std::string day = selected_day();
         std::filesystem::remove_all(damaged);
         return day;
       },
       ULS_LOADFAILED},
  };
  for (const auto &k : cases) {
    if (address_sanitizer && k.code == ULS_NOMEMORY) continue; // its runtime maps memory of its own all along
    SCOPED_TRACE(k.name);
    in_fresh_process([&k]() -> std::string {
      setenv("LOCPATH", TEST_LOCALES, 1);
      setenv("LC_ALL", "xx_GR.UTF-8", 1);
      if (std::string first = k.refused(); first != "code " + std::to_string(k.code))
        return "refused: " + first + "\n";
      setenv("LC_ALL", "C", 1);
      if (std::string day = selected_day(); day != "Sunday") return "tried again: " + day + "\n";
      return "";
    });
  }
}

// A lack of descriptors is not kept as the cause of a refusal: once they are back, a missing
// locale is not installed, and is told so every time after.
TEST(LocaleObject, ALackThatPassedIsNoLaterCause) {
  in_fresh_process([]() -> std::string {
    setenv("LOCPATH", TEST_LOCALES, 1);
    setenv("LC_ALL", "xx_YY.UTF-8", 1);
    std::string wrong;
    {
      no_descriptors none;
      if (std::string day = selected_day(); day != "code " + std::to_string(ULS_NORESOURCE))
        wrong += "short of descriptors: " + day + "\n";
    }
    for (int i = 0; i < 2; ++i)
      if (std::string day = selected_day(); day != "code " + std::to_string(ULS_NOTINSTALLED))
        wrong += "afterwards: " + day + "\n";
    return wrong;
  });
}

// The same for the converter of a locale's codeset, for a text and for a list, whose parts
// are each decoded. glibc's iconv_open says no more than EINVAL, as for a codeset it has no
// converter for.
TEST(LocaleObject, ALackOfDescriptorsIsNotAMissingConverter) {
  const struct {
    const char *locale;
    LocaleItem item;
  } cases[] = {{"ru_RU.KOI8-R", LOCI_sDayName1}, {"ja_JP.EUC-JP", LOCI_sAltDigits}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.locale);
    in_fresh_process([&k]() -> std::string {
      setenv("LOCPATH", TEST_LOCALES, 1);
      LocaleObject l = nullptr;
      if (UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name_of(k.locale).data(), &l) != ULS_SUCCESS)
        return "no locale\n";
      const std::string expected = "code " + std::to_string(ULS_NORESOURCE);
      std::string text;
      {
        no_descriptors none;
        text = query(l, k.item);
      }
      if (text != expected) return "short of descriptors: " + text + "\n";
      // With descriptors to spare again, the converter opens.
      if (text = query(l, k.item); text.empty() || text.find("code") != std::string::npos)
        return "afterwards: " + text + "\n";
      UniFreeLocaleObject(l);
      return "";
    });
  }
}

// A cause is kept for the locale it was met in: once the environment selects another, that
// one's own cause is told. A create of the damaged xx_GR.UTF-8 by name, then the selected
// de_DE.UTF-8 without descriptors, then the selected xx_GR.UTF-8 with them back.
TEST(LocaleObject, AKeptCauseBelongsToTheLocaleItWasMetIn) {
  in_fresh_process([]() -> std::string {
    // This process ends without running destructors: it removes its folder itself.
    const std::string damaged = damaged_locale("xx_GR.UTF-8", "LC_TIME");
    setenv("LOCPATH", damaged.c_str(), 1);
    std::string wrong;
    LocaleObject l = nullptr;
    if (int rc = UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name_of("xx_GR.UTF-8").data(), &l);
        rc != ULS_LOADFAILED)
      wrong += "by name: " + std::to_string(rc) + "\n";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    {
      no_descriptors none;
      if (std::string day = selected_day(); day != "code " + std::to_string(ULS_NORESOURCE))
        wrong += "short of descriptors: " + day + "\n";
    }
    setenv("LC_ALL", "xx_GR.UTF-8", 1);
    if (std::string day = selected_day(); day != "code " + std::to_string(ULS_LOADFAILED))
      wrong += "the damaged locale selected: " + day + "\n";
    std::filesystem::remove_all(damaged);
    return wrong;
  });
}

// A folder of its own holding xx_QQ, a locale whose LC_TIME is in KOI8-Q, a codeset that no
// converter serves; its name has no codeset, so that glibc does not hold it against the files.
std::string unserved_locale() {
  std::string folder = patched_locale("ru_RU.KOI8-R", "LC_TIME", "KOI8-R", "KOI8-Q");
  std::filesystem::rename(folder + "/ru_RU.KOI8-R", folder + "/xx_QQ");
  return folder;
}

// Creates each locale by its name; what went wrong.
std::string created(std::initializer_list<std::pair<const char *, LocaleObject *>> locales) {
  std::string wrong;
  for (auto [name, l] : locales)
    if (UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name_of(name).data(), l) != ULS_SUCCESS)
      wrong += std::string("no locale ") + name + "\n";
  return wrong;
}

// A day's name queried without descriptors is their lack; what went wrong.
std::string short_of_descriptors(LocaleObject l) {
  no_descriptors none;
  std::string day = query(l, LOCI_sDayName1);
  return day == "code " + std::to_string(ULS_NORESOURCE) ? "" : "short of descriptors: " + day + "\n";
}

// glibc reads its list of converters when it loads a locale whose name has a codeset, so a
// lack of descriptors at the process's first converter afterwards costs it nothing: once they
// are back, KOI8-R opens and a codeset that no converter serves is "no converter".
TEST(LocaleObject, TheFirstConverterShortOfDescriptorsAfterALocaleNamedWithACodeset) {
  in_fresh_process([]() -> std::string {
    // This process ends without running destructors: it removes its folder itself.
    const std::string unserved = unserved_locale();
    setenv("LOCPATH", (std::string(TEST_LOCALES) + ":" + unserved).c_str(), 1);
    LocaleObject russian = nullptr;
    LocaleObject unknown = nullptr;
    std::string wrong = created({{"ru_RU.KOI8-R", &russian}, {"xx_QQ", &unknown}});
    if (!wrong.empty()) return wrong;
    wrong += short_of_descriptors(russian);
    if (std::string day = query(russian, LOCI_sDayName1); day.find("code") != std::string::npos)
      wrong += "KOI8-R afterwards: " + day + "\n";
    if (std::string day = query(unknown, LOCI_sDayName1); day != "code " + std::to_string(ULS_NOCONVERTER))
      wrong += "no converter: " + day + "\n";
    std::filesystem::remove_all(unserved);
    return wrong;
  });
}

// Where nothing has read glibc's list of converters yet (no locale named with a codeset), the
// process's first converter open reads it; without descriptors glibc goes on without it for
// good, which its own iconv_open tells afterwards: then every converter is refused for that
// lack, a codeset that none serves too.
TEST(LocaleObject, TheListOfConvertersLostAtTheFirstOpen) {
  in_fresh_process([]() -> std::string {
    // This process ends without running destructors: it removes its folders itself.
    const std::string russian_folder = copied_locale("ru_RU.KOI8-R");
    const std::string unserved = unserved_locale();
    std::filesystem::rename(russian_folder + "/ru_RU.KOI8-R", russian_folder + "/xx_RR");
    setenv("LOCPATH", (russian_folder + ":" + unserved).c_str(), 1);
    LocaleObject russian = nullptr;
    LocaleObject unknown = nullptr;
    std::string wrong = created({{"xx_RR", &russian}, {"xx_QQ", &unknown}});
    if (!wrong.empty()) return wrong;
    wrong += short_of_descriptors(russian);
    iconv_t koi8 = iconv_open("UCS-4LE", "KOI8-R");
    bool list_lost = koi8 == reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr)
    if (!list_lost) iconv_close(koi8);
    const std::string lost = "code " + std::to_string(ULS_NORESOURCE);
    std::string day = query(russian, LOCI_sDayName1);
    if (list_lost ? day != lost : day.find("code") != std::string::npos)
      wrong += "KOI8-R afterwards: " + day + "\n";
    day = query(unknown, LOCI_sDayName1);
    if (day != (list_lost ? lost : "code " + std::to_string(ULS_NOCONVERTER)))
      wrong += std::string(list_lost ? "the list lost" : "the list read") + ", no converter: " + day + "\n";
    std::filesystem::remove_all(russian_folder);
    std::filesystem::remove_all(unserved);
    return wrong;
  });
}

// A lack of descriptors that has passed is no answer for a converter that is missing. The
// first converter opens, which reads glibc's list of them; KOI8-R's then fails for a lack of
// descriptors; once they are back, a codeset that no converter serves is "no converter".
TEST(LocaleObject, AMissingConverterAfterALackThatPassed) {
  in_fresh_process([]() -> std::string {
    // This process ends without running destructors: it removes its folder itself.
    const std::string unserved = unserved_locale();
    setenv("LOCPATH", (std::string(TEST_LOCALES) + ":" + unserved).c_str(), 1);
    LocaleObject french = nullptr;
    LocaleObject russian = nullptr;
    LocaleObject unknown = nullptr;
    std::string wrong =
        created({{"fr_FR.ISO-8859-1", &french}, {"ru_RU.KOI8-R", &russian}, {"xx_QQ", &unknown}});
    if (!wrong.empty()) return wrong;
    if (std::string day = query(french, LOCI_sDayName1); day.find("code") != std::string::npos)
      wrong += "the first converter: " + day + "\n";
    wrong += short_of_descriptors(russian);
    if (std::string day = query(unknown, LOCI_sDayName1); day != "code " + std::to_string(ULS_NOCONVERTER))
      wrong += "no converter: " + day + "\n";
    std::filesystem::remove_all(unserved);
    return wrong;
  });
}

// The same name refused three times: glibc unloads what it loaded of a locale it was refused,
// so a second create opens those files again and meets a lack of descriptors there; it keeps
// that failure, so the third, with descriptors back, is refused a locale that is there but
// that glibc will not load again: no lack of descriptors, which has passed.
TEST(LocaleObject, ANameRefusedThreeTimesHasTheCauseOfEachTime) {
  in_fresh_process([]() -> std::string {
    // This process ends without running destructors: it removes its folder itself.
    const std::string damaged = damaged_locale("xx_GR.UTF-8", "LC_TIME");
    setenv("LOCPATH", damaged.c_str(), 1);
    std::string wrong;
    auto create = [&](const char *when, int expected) {
      LocaleObject l = nullptr;
      if (int rc = UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name_of("xx_GR.UTF-8").data(), &l);
          rc != expected)
        wrong += std::string(when) + ": " + std::to_string(rc) + "\n";
    };
    create("first", ULS_LOADFAILED);
    {
      no_descriptors none;
      create("short of descriptors", ULS_NORESOURCE);
    }
    // glibc does not try again what failed for a lack that has passed.
    create("third", ULS_LOADFAILED);
    if (newlocale(LC_CTYPE_MASK, "xx_GR.UTF-8", static_cast<locale_t>(nullptr)) !=
        static_cast<locale_t>(nullptr))
      wrong += "glibc loaded its LC_CTYPE after all\n";
    std::filesystem::remove_all(damaged);
    return wrong;
  });
}

} // namespace
