// SPDX-License-Identifier: MIT
// Broken locale set-ups: the selected locale is refused exactly when the C library refuses
// to set it for a whole program, and the code names the cause. The environment is read once
// per process, so each set-up is a run of item_dump.
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "tests/support/broken_setups.h"
#include "tests/support/cause_oracle.h"
#include "tests/support/glibc_set_ups.h"
#include "tests/support/item_dump.h"
#include "tests/support/process.h"
#include "tests/support/sanitizers.h"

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
  const std::string damaged_collation = "LOCPATH=" + damaged_locale("xx_GR.UTF-8", "LC_COLLATE", 100);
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
      {{damaged_collation, "LANG=xx_GR.UTF-8"}, ULS_LOADFAILED},
      {{locpath, "LANG=de_DE.UTF-8", "LC_COLLATE=xx_GR.UTF-8"}, ULS_SUCCESS},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.env.back());
    expect_every_item(platform_items(k.env), k.rc);
    EXPECT_EQ(c_library_refuses(k.env), k.rc != ULS_SUCCESS);
  }
}

// What glibc meets when a locale does not load: a file damaged in any way, a folder of the
// locale without a category's file, is "installed, but cannot be loaded"; a name that it
// never tries is not installed, however damaged a folder of that name is.
TEST(BrokenSetup, TheCauseIsWhatGlibcMetUnderEveryNameItTries) {
  if (auto why = private_archive_unavailable(); !why.empty()) GTEST_SKIP() << why;
  if (auto why = tracing_unavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string locpath = "LOCPATH=$D";
  const std::string deep = "LOCPATH=$D" + [] {
    std::string dots;
    for (int i = 0; i < 490; ++i) dots += "/.";
    return dots;
  }();
  const std::vector<set_up> cases = {
      // The name glibc is given, in the system's folder, damaged every way a file breaks.
      {"whole", "put xx_GR.UTF-8 $S/eo", {"LANG=eo"}},
      {"magic zeroed",
       "put xx_GR.UTF-8 $S/eo && printf '\\0\\0\\0\\0' | dd of=$S/eo/LC_TIME conv=notrunc 2>/dev/null",
       {"LANG=eo"}},
      {"cut short", "put xx_GR.UTF-8 $S/eo && truncate -s 100 $S/eo/LC_TIME", {"LANG=eo"}},
      {"emptied", "put xx_GR.UTF-8 $S/eo && cut $S/eo/LC_TIME", {"LANG=eo"}},
      {"a symbolic link loop", "put xx_GR.UTF-8 $S/eo && ln -sf LC_TIME $S/eo/LC_TIME", {"LANG=eo"}},
      {"a dangling link", "put xx_GR.UTF-8 $S/eo && ln -sf nowhere $S/eo/LC_TIME", {"LANG=eo"}},
      {"a folder for a file",
       "put xx_GR.UTF-8 $S/eo && rm $S/eo/LC_MESSAGES/SYS_LC_MESSAGES && mkdir "
       "$S/eo/LC_MESSAGES/SYS_LC_MESSAGES",
       {"LANG=eo"}},
      {"unreadable", "put xx_GR.UTF-8 $S/eo && chmod 000 $S/eo/LC_TIME", {"LANG=eo"}, true},
      {"the system's folder unsearchable",
       "put xx_GR.UTF-8 $S/xx_GR.UTF-8 && chmod 700 $S",
       {"LANG=xx_GR.UTF-8"},
       true},
      // A folder of the locale that lacks a category: damaged, not absent.
      {"a file missing",
       "put xx_GR.UTF-8 $D/xx_GR.UTF-8 && rm $D/xx_GR.UTF-8/LC_TIME",
       {locpath, "LANG=xx_GR.UTF-8"}},
      {"the messages' folder missing",
       "put xx_GR.UTF-8 $D/xx_GR.UTF-8 && rm -r $D/xx_GR.UTF-8/LC_MESSAGES",
       {locpath, "LANG=xx_GR.UTF-8"}},
      {"the messages' file missing",
       "put xx_GR.UTF-8 $D/xx_GR.UTF-8 && rm $D/xx_GR.UTF-8/LC_MESSAGES/SYS_LC_MESSAGES",
       {locpath, "LANG=xx_GR.UTF-8"}},
      // Aliases, from a locale.alias of the test's own.
      {"an alias, damaged in LOCPATH",
       "aliases 'xxish\\txx_GR.ISO-8859-1\\n' && put xx_GR.UTF-8 $D/xx_GR.ISO-8859-1 && cut "
       "$D/xx_GR.ISO-8859-1/LC_TIME",
       {locpath, "LANG=xxish"}},
      {"an alias in another case, damaged in the system's folder",
       "aliases 'xxish xx_GR.ISO-8859-1\\n' && put xx_GR.UTF-8 $S/xx_GR.ISO-8859-1 && cut "
       "$S/xx_GR.ISO-8859-1/LC_TIME",
       {"LANG=XXISH"}},
      {"an alias, whole",
       "aliases 'xxish xx_GR.UTF-8\\n' && put xx_GR.UTF-8 $D/xx_GR.UTF-8",
       {locpath, "LANG=xxish"}},
      // The names glibc falls back to, each damaged.
      {"without the modifier",
       "put xx_GR.UTF-8 $D/xx_GR.UTF-8 && cut $D/xx_GR.UTF-8/LC_TIME",
       {locpath, "LANG=xx_GR.UTF-8@foo"}},
      {"without the codeset",
       "put xx_GR.UTF-8 $D/xx_GR && cut $D/xx_GR/LC_TIME",
       {locpath, "LANG=xx_GR.ISO-8859-1"}},
      {"without the codeset, whole", "put xx_GR.UTF-8 $D/xx_GR", {locpath, "LANG=xx_GR.UTF-8"}},
      // glibc loads it, but refuses a locale whose codeset is not the one the name asks for.
      {"without the codeset, another codeset",
       "put xx_GR.UTF-8 $D/xx_GR",
       {locpath, "LANG=xx_GR.ISO-8859-1"}},
      {"without the territory",
       "put xx_GR.UTF-8 $D/xx.UTF-8 && cut $D/xx.UTF-8/LC_TIME",
       {locpath, "LANG=xx_AT.UTF-8"}},
      {"a modifier without the codeset",
       "put xx_GR.UTF-8 $D/xx_GR@latin && cut $D/xx_GR@latin/LC_TIME",
       {locpath, "LANG=xx_GR.UTF-8@latin"}},
      {"a codeset of digits, normalized",
       "put xx_GR.UTF-8 $D/xx_GR.iso88591 && cut $D/xx_GR.iso88591/LC_TIME",
       {locpath, "LANG=xx_GR.88591"}},
      // glibc reads "x.UTF-8" as the modifier, so it never opens this folder.
      {"a name never tried",
       "put xx_GR.UTF-8 $D/xx@x.utf8 && cut $D/xx@x.utf8/LC_TIME",
       {locpath, "LANG=xx@x.UTF-8"}},
      // A name that starts with '/' is appended to each folder.
      {"a name with a leading slash", "put xx_GR.UTF-8 $D/xx_GR.UTF-8", {locpath, "LANG=/xx_GR.UTF-8"}},
      {"a long path",
       "put xx_GR.UTF-8 $D/xx_GR.UTF-8 && cut $D/xx_GR.UTF-8/LC_TIME",
       {deep, "LANG=xx_GR.UTF-8"}},
      // LOCPATH's folders one after another, then the system's.
      {"a file in LOCPATH",
       "put xx_GR.UTF-8 $D/xx_GR.UTF-8 && cut $D/xx_GR.UTF-8/LC_TIME && : >$D/file",
       {"LOCPATH=$D/file:$D", "LANG=xx_GR.UTF-8"}},
      {"only a file in LOCPATH", ": >$D/file", {"LOCPATH=$D/file", "LANG=xx_GR.UTF-8"}},
      {"damaged in the first folder, whole in the second",
       "put xx_GR.UTF-8 $D/a/xx_GR.UTF-8 && cut $D/a/xx_GR.UTF-8/LC_TIME && put xx_GR.UTF-8 $D/b/xx_GR.UTF-8",
       {"LOCPATH=$D/a::$D/b", "LANG=xx_GR.UTF-8"}},
      {"damaged in the second folder",
       "mkdir $D/a && put xx_GR.UTF-8 $D/b/xx_GR.UTF-8 && cut $D/b/xx_GR.UTF-8/LC_TIME",
       {"LOCPATH=$D/a:$D/b", "LANG=xx_GR.UTF-8"}},
      {"a category from the system's folder",
       "put xx_GR.UTF-8 $D/xx_GR.UTF-8 && rm $D/xx_GR.UTF-8/LC_TIME && put xx_GR.UTF-8 $S/xx_GR.UTF-8",
       {locpath, "LANG=xx_GR.UTF-8"}},
      // LOCPATH's empty elements: glibc drops each but a last one, which names the root.
      // /mnt stands for a locale at the root.
      {"LOCPATH's last element empty",
       "mount -t tmpfs tmpfs /mnt && cp -r $T/xx_GR.UTF-8/. /mnt && cut /mnt/LC_TIME",
       {"LOCPATH=$D:", "LANG=mnt"}},
      {"LOCPATH of colons alone",
       "mount -t tmpfs tmpfs /mnt && cp -r $T/xx_GR.UTF-8/. /mnt && cut /mnt/LC_TIME",
       {"LOCPATH=::", "LANG=mnt"}},
      {"LOCPATH's first element empty",
       "mount -t tmpfs tmpfs /mnt && cp -r $T/xx_GR.UTF-8/. /mnt && cut /mnt/LC_TIME",
       {"LOCPATH=:$D", "LANG=mnt"}},
      // A codeset that differs from its normal form in case alone is normalized all the same; a
      // candidate longer than a file name may be is nothing there.
      {"a codeset normalized in case alone",
       "put xx_GR.UTF-8 $D/xx_GR.utf8 && cut $D/xx_GR.utf8/LC_TIME",
       {locpath, "LANG=xx_GR.UTF8"}},
      {"a name whose normalized codeset is longer than a file name",
       "true",
       {locpath, "LANG=xx_GR." + std::string(249, '8')}},
      {"damaged in a folder of LOCPATH that is not the last",
       "put xx_GR.UTF-8 $D/a/xx_GR.UTF-8 && cut $D/a/xx_GR.UTF-8/LC_TIME && mkdir $D/b",
       {"LOCPATH=$D/a:$D/b", "LANG=xx_GR.UTF-8"}},
      // A name that is the folder itself: glibc looks for the category's file in it alone.
      {"the name '.'", "true", {locpath, "LANG=."}},
      {"the name '/.'", "true", {locpath, "LANG=/."}},
      {"the name '//'", "true", {locpath, "LANG=//"}},
      {"a dangling link where the name is the folder itself",
       "ln -s nowhere $D/LC_CTYPE",
       {locpath, "LANG=."}},
      // A name of dots alone: ".." is no name, "..." one like any other.
      {"the name '..'", "true", {locpath, "LANG=.."}},
      {"the name '...'", "true", {locpath, "LANG=..."}},
      {"the name '...', damaged", "put xx_GR.UTF-8 $D/... && cut $D/.../LC_TIME", {locpath, "LANG=..."}},
      {"a file where the locale's folder would be", ": >$D/xx_GR.UTF-8", {locpath, "LANG=xx_GR.UTF-8"}},
      {"LOCPATH a loop of links", "ln -s $D/loop $D/loop", {"LOCPATH=$D/loop", "LANG=xx_GR.UTF-8"}},
      {"damaged in the system's folder while LOCPATH is set",
       "put xx_GR.UTF-8 $S/xx_GR.UTF-8 && cut $S/xx_GR.UTF-8/LC_TIME",
       {locpath, "LANG=xx_GR.UTF-8"}},
      // A file larger than any address space never loads, wherever it lies: damaged, no lack
      // of memory. A tmpfs holds it sparse.
      {"a file of 200 TiB in the system's folder",
       "put xx_GR.UTF-8 $S/xx_GR.UTF-8 && truncate -s 200T $S/xx_GR.UTF-8/LC_TIME",
       {"LANG=xx_GR.UTF-8"}},
      {"a file of 200 TiB in LOCPATH",
       "put xx_GR.UTF-8 $S/big/xx_GR.UTF-8 && truncate -s 200T $S/big/xx_GR.UTF-8/LC_TIME",
       {"LOCPATH=/usr/lib/locale/big", "LANG=xx_GR.UTF-8"}},
      {"POSIX", "true", {"LANG=POSIX"}},
      {"POSIX for one category", "true", {"LC_TIME=POSIX", "LANG=xx_YY.UTF-8"}},
  };
  expect_causes(cases);
}

// The alias file, read as glibc reads it: white space includes "\r", '#' starts a comment,
// case is ignored, a line counts only with a value and only up to its 399th byte, a zero byte
// costs the line after it, the later of two lines counts, and an alias stands in place of the
// name it replaces.
TEST(BrokenSetup, TheAliasFileAsGlibcReadsIt) {
  if (auto why = private_archive_unavailable(); !why.empty()) GTEST_SKIP() << why;
  if (auto why = tracing_unavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string damaged = " && put xx_GR.UTF-8 $D/xx_GR.UTF-8 && cut $D/xx_GR.UTF-8/LC_TIME";
  const std::string locpath = "LOCPATH=$D";
  // The value ends at the line's 399th byte, just after the name of the damaged locale.
  const std::string cut_line = std::string(382, ' ') + "xxish xx_GR.UTF-8JUNK\\n";
  const std::vector<set_up> cases = {
      {"the later of two lines",
       "aliases 'xxish xx_YY.UTF-8\\nxxish xx_GR.UTF-8\\n'" + damaged,
       {locpath, "LANG=xxish"}},
      {"lines ended by CR LF", "aliases 'xxish xx_GR.UTF-8\\r\\n'" + damaged, {locpath, "LANG=xxish"}},
      {"a comment line", "aliases '#xxish xx_GR.UTF-8\\n'" + damaged, {locpath, "LANG=#xxish"}},
      {"a name that starts with an alias",
       "aliases 'xxish xx_GR.UTF-8\\n'" + damaged,
       {locpath, "LANG=xxish.UTF-8"}},
      {"every letter's case", "aliases 'XXZISH xx_GR.UTF-8\\n'" + damaged, {locpath, "LANG=xxzish"}},
      {"the name an alias replaces",
       "aliases 'xx_GR.UTF-8 xx_YY.UTF-8\\n'" + damaged,
       {locpath, "LANG=xx_GR.UTF-8"}},
      {"a line longer than 399 bytes", "aliases '" + cut_line + "'" + damaged, {locpath, "LANG=xxish"}},
      {"a zero byte", "aliases 'xxish\\0\\nxxish xx_GR.UTF-8\\n'" + damaged, {locpath, "LANG=xxish"}},
      {"a line without a value", "aliases 'xxish\\nxxish xx_GR.UTF-8\\n'" + damaged, {locpath, "LANG=xxish"}},
      // glibc sorts the pairs and binary-searches them: of equal ones it takes the one its
      // first probe meets, which depends on how many sort before them, not on which is last.
      {"three lines for one alias",
       "aliases 'xxish xx_YY.UTF-8\\nxxish xx_GR.UTF-8\\nxxish xx_ZZ.UTF-8\\n'" + damaged,
       {locpath, "LANG=xxish"}},
      {"a second line appended after others",
       "aliases 'aa x\\nbb y\\nxxish xx_GR.UTF-8\\nXXISH xx_YY.UTF-8\\n'" + damaged,
       {locpath, "LANG=xxish"}},
      {"a codeset of 261 bytes, normalized",
       "aliases 'xxish xx_GR.8" + std::string(260, '-') +
           "\\n' && put xx_GR.UTF-8 $D/xx_GR.iso8 && cut $D/xx_GR.iso8/LC_TIME",
       {locpath, "LANG=xxish"}},
      {"a value that leads back to the folder searched",
       "aliases 'xxish ../lp\\n' && mkdir $D/lp",
       {"LOCPATH=$D/lp", "LANG=xxish"}},
      {"a line of three pieces, then a line that counts",
       "aliases 'xxish " + std::string(900, 'x') + "\\nxxish xx_GR.UTF-8\\n'" + damaged,
       {locpath, "LANG=xxish"}},
      // An alias that starts the third piece of a long line is no line of its own.
      {"an alias in the third piece of a line",
       "aliases 'aa" + std::string(796, ' ') + "xxish xx_GR.UTF-8\\n'" + damaged,
       {locpath, "LANG=xxish"}},
      {"a comment indented by blanks",
       "aliases '  # xxish xx_YY.UTF-8\\n\\txxish xx_GR.UTF-8\\n'" + damaged,
       {locpath, "LANG=xxish"}},
      {"a line without a value after one with a value",
       "aliases 'xxish xx_GR.UTF-8\\nxxish\\n'" + damaged,
       {locpath, "LANG=xxish"}},
      {"no final newline", "aliases 'xxish xx_GR.UTF-8'" + damaged, {locpath, "LANG=xxish"}},
      {"an empty file", "aliases ''" + damaged, {locpath, "LANG=xx_GR.UTF-8"}},
  };
  expect_causes(cases);
}

// The archive: a deleted record is gone, a name table that glibc cannot use may hold anything,
// and a name is listed only as a whole.
TEST(BrokenSetup, TheArchivesRecordsAsGlibcReadsThem) {
  if (auto why = private_archive_unavailable(); !why.empty()) GTEST_SKIP() << why;
  if (auto why = tracing_unavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string archive = archive_of({"xx_GR.UTF-8"});
  std::string zeroed = archive;
  for (unsigned word = 0; word < 14; ++word) zeroed = archive_with_header_word(zeroed, word, 0);
  const std::string cut_short = archive_with_record_cut(archive, "xx_GR.utf8", 2, 16);
  const std::string both = archive_of({"xx_GR.UTF-8", "de_DE.UTF-8"});
  auto with = [](const std::string &a) { return "cp " + a + " $S/locale-archive"; };
  const std::vector<set_up> cases = {
      {"deleted", with(archive) + " && localedef --delete-from-archive xx_GR.utf8", {"LANG=xx_GR.UTF-8"}},
      {"a name table of two entries", with(archive_with_header_word(archive, 4, 2)), {"LANG=xx_GR.UTF-8"}},
      {"a header zeroed", with(zeroed), {"LANG=xx_GR.UTF-8"}},
      // Three entries are the fewest that glibc reads: it finds no name among them here.
      {"a name table of three entries", with(archive_with_header_word(archive, 4, 3)), {"LANG=xx_GR.UTF-8"}},
      {"another name's offset past the end",
       with(archive_with_name_offset(both, "de_DE.utf8", 0xFFFFFF00)),
       {"LANG=xx_YY.UTF-8"}},
      {"a codeset with two dots, spelt for the archive", with(cut_short), {"LOCPATH=", "LANG=xx_GR.UTF.8"}},
      {"a prefix of a listed name", with(archive), {"LANG=xx_GR"}},
      {"cut short, LOCPATH empty", with(cut_short), {"LOCPATH=", "LANG=xx_GR.UTF-8"}},
      {"an alias of a record cut short",
       with(cut_short) + " && aliases 'xxish xx_GR.UTF-8\\n'",
       {"LANG=xxish"}},
      // An archive too short for its header, or empty, for a locale that no folder holds.
      {"shorter than its header", "head -c 30 " + archive + " >$S/locale-archive", {"LANG=xx_GR.UTF-8"}},
      {"empty", ": >$S/locale-archive", {"LANG=xx_GR.UTF-8"}},
      {"a header's length", "head -c 56 " + archive + " >$S/locale-archive", {"LANG=xx_GR.UTF-8"}},
  };
  expect_causes(cases);
}

// Under a limit on the address space, glibc may fail to map the archive and go on to the
// folders: a lack of memory for a locale that the archive lists, nothing for one it does not.
TEST(BrokenSetup, TheArchiveUnderALimitOnTheAddressSpace) {
  if (address_sanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here";
  if (auto why = private_archive_unavailable(); !why.empty()) GTEST_SKIP() << why;
  if (auto why = tracing_unavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string archive = archive_of({"xx_GR.UTF-8", "de_DE.UTF-8"});
  // The archive is 3.3 MiB.
  for (unsigned long long mib : {1, 2, 3, 5, 16}) {
    for (const char *name : {"LANG=xx_GR.UTF-8", "LANG=xx_YY.UTF-8"}) {
      SCOPED_TRACE(std::to_string(mib) + " MiB, " + name);
      expect_glibcs_cause(
          [&] {
            return prepared{{name}, [&](const std::vector<std::string> &argv) {
                              return with_system_archive(archive, "644", argv);
                            }};
          },
          scarcity{mib << 20});
    }
  }
}

// With little address space left: a name that glibc rejects is still no name, a file larger
// than any limit is no lack of memory, and the alias file is read, not mapped, so that neither
// its size nor pages that cannot be had (a sparse file on a full tmpfs) stop the search.
TEST(BrokenSetup, NamesFilesAndAliasesUnderLittleMemory) {
  if (auto why = private_archive_unavailable(); !why.empty()) GTEST_SKIP() << why;
  if (auto why = tracing_unavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string damaged = "put xx_GR.UTF-8 $D/xx_GR.UTF-8 && cut $D/xx_GR.UTF-8/LC_TIME";
  const struct {
    set_up k;
    scarcity left;
  } cases[] = {
      {{"a name glibc rejects", "true", {"LANG=xx_GR.UTF-8/../x"}}, {256 << 10}},
      {{"a file of 200 TiB in the system's folder",
        "put xx_GR.UTF-8 $S/xx_GR.UTF-8 && truncate -s 200T $S/xx_GR.UTF-8/LC_TIME",
        {"LANG=xx_GR.UTF-8"}},
       {1 << 20}},
      // What a mapping needs is the largest file met, wherever it lies and however it is named.
      {{"a file larger than the limit, not than the address space",
        "put xx_GR.UTF-8 $D/xx_GR.UTF-8 && truncate -s 64G $D/xx_GR.UTF-8/LC_TIME",
        {"LOCPATH=$D", "LANG=xx_GR.UTF-8"}},
       {1 << 20}},
      {{"a locale in two folders, the second's file larger",
        "put xx_GR.UTF-8 $D/a/xx_GR.UTF-8 && truncate -s 100 $D/a/xx_GR.UTF-8/LC_TIME && put xx_GR.UTF-8 "
        "$D/b/xx_GR.UTF-8 && "
        "truncate -s 3M $D/b/xx_GR.UTF-8/LC_TIME",
        {"LOCPATH=$D/a:$D/b", "LANG=xx_GR.UTF-8"}},
       {2 << 20}},
      {{"a locale in two folders, the first's file larger",
        "put xx_GR.UTF-8 $D/a/xx_GR.UTF-8 && truncate -s 3M $D/a/xx_GR.UTF-8/LC_TIME && put xx_GR.UTF-8 "
        "$D/b/xx_GR.UTF-8 && cut $D/b/xx_GR.UTF-8/LC_TIME",
        {"LOCPATH=$D/a:$D/b", "LANG=xx_GR.UTF-8"}},
       {2 << 20}},
      {{"a category file that is a link to a larger one",
        "put xx_GR.UTF-8 $D/xx_GR.UTF-8 && mv $D/xx_GR.UTF-8/LC_TIME $D/time && truncate -s 3M $D/time && "
        "ln -s $D/time $D/xx_GR.UTF-8/LC_TIME",
        {"LOCPATH=$D", "LANG=xx_GR.UTF-8"}},
       {2 << 20}},
      {{"an alias file of 64 MiB",
        damaged + " && truncate -s 64M $D/big && alias_file $D/big",
        {"LOCPATH=$D", "LANG=xx_GR.UTF-8"}},
       {16 << 20}},
      {{"an alias file whose pages cannot be had",
        damaged + " && mkdir $D/full && mount -t tmpfs -o size=64k tmpfs $D/full && truncate -s 1M "
                  "$D/full/alias && "
                  "{ dd if=/dev/zero of=$D/full/fill bs=4k 2>/dev/null; true; } && alias_file $D/full/alias",
        {"LOCPATH=$D", "LANG=xx_GR.UTF-8"}},
       {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.k.what);
    // AddressSanitizer reserves more address space than any limit here.
    if (address_sanitizer && c.left.headroom != 0) continue;
    expect_glibcs_cause([&c] { return made(c.k); }, c.left);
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
  bool traced = tracing_unavailable().empty();
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    auto items = platform_items(k.env, with_system_archive(k.archive, "644", {item_dump_program}));
    expect_every_item(items, k.rc);
    // What the README promises is what glibc met.
    auto in_set_up = [&k](const std::vector<std::string> &argv) {
      return with_system_archive(k.archive, "644", argv);
    };
    if (traced) {
      EXPECT_EQ(glibc_cause(k.env, in_set_up).code, k.rc);
    }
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
  bool traced = tracing_unavailable().empty() && unprivileged_unavailable(GLIBC_MET).empty();
  for (const char *name : {"LANG=xx_GR.UTF-8", "LANG=xx_YY.UTF-8"}) {
    SCOPED_TRACE(name);
    expect_every_item(
        platform_items({name}, with_system_archive(archive, "600", unprivileged({item_dump_program}))),
        ULS_LOADFAILED);
    if (traced) {
      EXPECT_EQ(glibc_cause({name},
                            [&archive](const std::vector<std::string> &argv) {
                              return with_system_archive(archive, "600", unprivileged(argv));
                            })
                    .code,
                ULS_LOADFAILED);
    }
  }
}

} // namespace
