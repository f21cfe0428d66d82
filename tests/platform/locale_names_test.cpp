// SPDX-License-Identifier: MIT
// The names under which glibc looks for a locale: which it takes as names, the less specific
// names it tries, the archive's spelling and the alias that locale.alias gives.
#include <cerrno>
#include <gtest/gtest.h>
#include <locale.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/host/glibc/alias_file.h"
#include "platform/host/glibc/names.h"
#include "platform/host/glibc/search.h"
#include "tests/support/files.h"
#include "tests/support/scoped_env.h"

namespace {

// Which names glibc takes as names: it refuses the others with EINVAL before it looks for
// anything, so the C library itself is the oracle.
TEST(LocaleNames, ANameIsValidExactlyWhereGlibcTakesIt) {
  scoped_env locpath("LOCPATH", testing::TempDir());
  const std::string longest(255, 'a');
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"xx_YY.UTF-8", true},   {"/xx_YY.UTF-8", true}, {"/x/./y", true},       {"..x", true},
      {"/x..", true},          {longest, true},        {longest + "a", false}, {"a/b", false},
      {"xx_YY.UTF-8/", false}, {"./x", false},         {"..", false},          {"../x", false},
      {"/../x", false},        {"/x/..", false},       {"/..", false},         {"/x/../y", false},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(locale_name_valid(k.name.c_str()), k.valid);
    errno = 0;
    locale_t l = newlocale(LC_CTYPE_MASK, k.name.c_str(), static_cast<locale_t>(nullptr));
    EXPECT_EQ(l, static_cast<locale_t>(nullptr));
    EXPECT_EQ(errno == EINVAL, !k.valid);
  }
}

std::vector<std::string> candidates(const char *name, const char *alias = nullptr) {
  tried_names tried{};
  EXPECT_TRUE(names_tried(name, alias, tried));
  std::vector<std::string> names;
  for (const char *c = tried.candidates; names.size() < tried.count; c += names.back().size() + 1)
    names.emplace_back(c);
  return names;
}

// The names that strace shows glibc opening, in its order.
TEST(LocaleNames, TheCandidatesAreThoseGlibcTriesInItsOrder) {
  using names = std::vector<std::string>;
  const struct {
    const char *name;
    names tried;
  } cases[] = {
      {"de_DE.UTF-8@euro",
       {"de_DE.UTF-8@euro", "de_DE.utf8@euro", "de_DE@euro", "de.UTF-8@euro", "de.utf8@euro", "de@euro",
        "de_DE.UTF-8", "de_DE.utf8", "de_DE", "de.UTF-8", "de.utf8", "de"}},
      {"de_DE.utf8", {"de_DE.utf8", "de_DE", "de.utf8", "de"}}, // normalized already: once
      {"de_DE.88591", {"de_DE.88591", "de_DE.iso88591", "de_DE", "de.88591", "de.iso88591", "de"}},
      {"sr_RS@latin", {"sr_RS@latin", "sr@latin", "sr_RS", "sr"}},
      {"de@x.UTF-8", {"de@x.UTF-8", "de"}},         // the modifier is all after '@'
      {"de_.UTF-8", {"de.UTF-8", "de.utf8", "de"}}, // empty parts drop out
      {"de_DE.", {"de_DE", "de"}},
      {"de_DE@", {"de_DE", "de"}},
      {"x.y.z", {"x.y.z", "x.yz", "x"}},
      {"_DE.UTF-8", {"_DE.UTF-8"}}, // no language: as it stands, alone
      {"eo", {"eo"}},
      {"/de_DE.UTF-8", {"/de_DE.UTF-8", "/de_DE.utf8", "/de_DE", "/de.UTF-8", "/de.utf8", "/de"}},
  };
  for (const auto &k : cases) EXPECT_EQ(candidates(k.name), k.tried) << k.name;
  // An alias stands in place of the name.
  EXPECT_EQ(candidates("german", "de_DE.UTF-8"), candidates("de_DE.UTF-8"));
}

TEST(LocaleNames, TheArchiveSpellsTheCodesetNormalized) {
  const std::pair<const char *, const char *> cases[] = {
      {"de_DE.UTF-8", "de_DE.utf8"},
      {"fr_FR.88591", "fr_FR.iso88591"},
      {"de_DE.UTF-8@euro", "de_DE.utf8@euro"},
      {"de_DE", "de_DE"},
      {"de_DE.@x", "de_DE.@x"},
      {"C.UTF-8", "C.utf8"},
  };
  for (const auto &[name, spelt] : cases) {
    tried_names tried{};
    ASSERT_TRUE(names_tried(name, nullptr, tried));
    EXPECT_STREQ(tried.archive[0], spelt) << name;
    EXPECT_EQ(tried.archive[1], nullptr);
    // The name's and its alias's spelling both.
    ASSERT_TRUE(names_tried("german", name, tried));
    EXPECT_STREQ(tried.archive[0], "german");
    EXPECT_STREQ(tried.archive[1], spelt) << name;
  }
}

TEST(LocaleNames, AnAliasIsTheValueLocaleAliasGivesIgnoringCase) {
  std::string file = testing::TempDir() + "locale.alias";
  write_file(file,
             "# comment\n\n  german\t\tde_DE.ISO-8859-1   # after\nja_JP ja_JP.eucJP\n#french fr_FR\nlone\n");
  const std::pair<const char *, const char *> cases[] = {
      {"german", "de_DE.ISO-8859-1"},
      {"GERMAN", "de_DE.ISO-8859-1"},
      {"ja_JP", "ja_JP.eucJP"},
      {"french", nullptr},
      {"lone", nullptr},
      {"germa", nullptr},
      {"de_DE.ISO-8859-1", nullptr},
  };
  for (const auto &[name, value] : cases) {
    owned_text alias;
    EXPECT_EQ(locale_alias(file.c_str(), name, alias), value != nullptr ? found::yes : found::no) << name;
    if (value == nullptr)
      EXPECT_EQ(alias, nullptr) << name;
    else
      EXPECT_STREQ(alias.get(), value) << name;
  }
  owned_text alias;
  EXPECT_EQ(locale_alias((file + ".missing").c_str(), "german", alias), found::no);
  EXPECT_EQ(alias, nullptr);
}

// A file whose size says 0, as a pipe's does, is read to its end all the same, as glibc reads
// it.
TEST(LocaleNames, AnAliasFileWithoutASizeIsReadToItsEnd) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string text = "german de_DE.ISO-8859-1\n";
  ASSERT_EQ(write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(ends[1]);
  owned_text alias;
  EXPECT_EQ(locale_alias(("/dev/fd/" + std::to_string(ends[0])).c_str(), "german", alias), found::yes);
  close(ends[0]);
  ASSERT_NE(alias, nullptr);
  EXPECT_STREQ(alias.get(), "de_DE.ISO-8859-1");
}

} // namespace
