// SPDX-License-Identifier: MIT
// Broken locale set-ups: the selected locale is refused exactly when the C library refuses
// to set it for a whole program, and the code names the cause. The environment is read once
// per process, so each set-up is a run of item_dump.
#include <filesystem>
#include <gtest/gtest.h>

#include "broken_setups.h"
#include "item_dump.h"
#include "process.h"

namespace {

namespace fs = std::filesystem;

const std::string locpath = "LOCPATH=" TEST_LOCALES;

// Every create for the selected locale answers `rc` alike: glibc refuses a locale it failed
// to load again later without saying why, and the first cause still stands.
void expect_every_item(const std::map<LocaleItem, dumped_item> &items, int rc) {
  for (const auto &[number, item] : items) EXPECT_EQ(item.rc, rc) << "item " << number;
}

// Whether a program that sets the locale the environment selects is refused it.
bool c_library_refuses(const std::vector<std::string> &env) {
  // Its message is in the language of the locale's messages, but always names LC_ALL.
  return run({"/usr/bin/locale"}, env).err.find("LC_ALL") != std::string::npos;
}

TEST(BrokenSetup, AFolderOfLocalesThatIsDamagedOrIncomplete) {
  const std::string damaged_time = "LOCPATH=" + damaged_locale("xx_GR.UTF-8", "LC_TIME");
  const std::string damaged_collation = "LOCPATH=" + damaged_locale("de_DE.UTF-8", "LC_COLLATE", 100);
  const struct {
    std::vector<std::string> env;
    int rc;
  } cases[] = {
      {{"LC_ALL=xx_YY.UTF-8"}, ULS_NOTINSTALLED},
      {{locpath, "LANG=xx_YY.UTF-8"}, ULS_NOTINSTALLED},
      {{"LANG=de_DE.UTF-8/../x"}, ULS_BADLOCALENAME},
      {{damaged_time, "LC_ALL=xx_GR.UTF-8"}, ULS_LOADFAILED},
      // One category alone missing or damaged, the collation among them: it holds no item,
      // but a program is refused the whole locale for it.
      {{locpath, "LANG=xx_GR.UTF-8", "LC_TIME=xx_YY.UTF-8"}, ULS_NOTINSTALLED},
      {{locpath, "LANG=de_DE.UTF-8", "LC_COLLATE=xx_YY.UTF-8"}, ULS_NOTINSTALLED},
      {{damaged_collation, "LANG=de_DE.UTF-8"}, ULS_LOADFAILED},
      {{locpath, "LANG=de_DE.UTF-8", "LC_COLLATE=xx_GR.UTF-8"}, ULS_SUCCESS},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.env.back());
    expect_every_item(platform_items(k.env), k.rc);
    EXPECT_EQ(c_library_refuses(k.env), k.rc != ULS_SUCCESS);
  }
}

// A folder that cannot be searched may hold the locale: it is not "not installed".
TEST(BrokenSetup, AFolderThatCannotBeSearched) {
  if (auto why = unprivileged_unavailable(item_dump_program); !why.empty()) GTEST_SKIP() << why;
  std::string folder = damaged_locale("xx_GR.UTF-8", "LC_TIME");
  fs::permissions(folder, fs::perms::owner_all);
  expect_every_item(
      platform_items({"LOCPATH=" + folder, "LANG=xx_GR.UTF-8"}, unprivileged({item_dump_program})),
      ULS_LOADFAILED);
}

// The system's archive, where Debian's locale-gen puts locales: a locale that it lists but
// that cannot be loaded from it is installed; so may be any locale of an archive that cannot
// be read.
TEST(BrokenSetup, TheSystemsLocaleArchive) {
  if (auto why = private_archive_unavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string archive = archive_of({"xx_GR.UTF-8", "de_DE.UTF-8"});
  const std::string time_cut_short = archive_with_record_cut(archive, "xx_GR.utf8", 2, 16);
  const std::string magic_damaged = archive_with_header_word(archive, 0, 0);
  const std::string table_lost = archive_with_header_word(archive, 2, 0xFFFFFF00);
  const struct {
    const char *name;
    std::string archive;
    std::vector<std::string> env;
    int rc;
  } cases[] = {
      {"listed", archive, {"LANG=xx_GR.UTF-8"}, ULS_SUCCESS},
      {"listed, LOCPATH empty", archive, {"LOCPATH=", "LANG=xx_GR.UTF-8"}, ULS_SUCCESS},
      {"not listed", archive, {"LANG=xx_YY.UTF-8"}, ULS_NOTINSTALLED},
      // With LOCPATH set, glibc does not read the archive at all.
      {"listed, LOCPATH set", archive, {"LOCPATH=/nonexistent", "LANG=xx_GR.UTF-8"}, ULS_NOTINSTALLED},
      {"a record cut short", time_cut_short, {"LANG=xx_GR.UTF-8"}, ULS_LOADFAILED},
      {"another locale's record cut short", time_cut_short, {"LANG=de_DE.UTF-8"}, ULS_SUCCESS},
      // glibc does not look at the magic number when it loads a locale.
      {"magic damaged", magic_damaged, {"LANG=xx_GR.UTF-8"}, ULS_SUCCESS},
      // A name table beyond the end of the archive: any locale may be in it.
      {"name table lost", table_lost, {"LANG=xx_GR.UTF-8"}, ULS_LOADFAILED},
      {"name table lost, a locale never added", table_lost, {"LANG=xx_YY.UTF-8"}, ULS_LOADFAILED},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    auto items = platform_items(k.env, with_system_archive(k.archive, "644", {item_dump_program}));
    expect_every_item(items, k.rc);
    // What the archive holds is what the folder it was made from holds.
    if (k.rc == ULS_SUCCESS) {
      auto from_folder = platform_items({locpath, k.env.back()});
      for (const auto &[number, item] : items) EXPECT_EQ(item.text, from_folder.at(number).text) << number;
    }
  }
}

TEST(BrokenSetup, AnArchiveThatCannotBeRead) {
  if (auto why = private_archive_unavailable(); !why.empty()) GTEST_SKIP() << why;
  if (auto why = unprivileged_unavailable(item_dump_program); !why.empty()) GTEST_SKIP() << why;
  const std::string archive = archive_of({"xx_GR.UTF-8"});
  for (const char *name : {"LANG=xx_GR.UTF-8", "LANG=xx_YY.UTF-8"}) {
    SCOPED_TRACE(name);
    expect_every_item(
        platform_items({name}, with_system_archive(archive, "600", unprivileged({item_dump_program}))),
        ULS_LOADFAILED);
  }
}

} // namespace
