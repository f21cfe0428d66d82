// SPDX-License-Identifier: MIT
// What the host's failures become: the codes' numbers, and the cause of a refusal, by the C
// library's own rules for which variable names a category's locale and in which order it
// loads the categories.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <locale.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "platform/host/locale_categories.h"
#include "platform/host/locale_refusal.h"
#include "platform/host/shortage.h"
#include "platform/unidef.h"
#include "tests/support/broken_setups.h"
#include "tests/support/fresh_process.h"
#include "tests/support/no_address_space.h"
#include "tests/support/no_descriptors.h"
#include "tests/support/sanitizers.h"
#include "tests/support/scoped_env.h"
#include "tests/support/user_facing.h"

namespace {

// Has glibc load the locale the environment selects, as a create does before it asks why.
void load_selected() {
  if (locale_t l = newlocale(mask_of_all_categories(), "", static_cast<locale_t>(nullptr)); l != nullptr)
    freelocale(l);
}

// The messages print the codes' numbers, which the documentation fixes.
TEST(Codes, EachHasTheNumberUsersSee) {
  const std::pair<int, unsigned> codes[] = {
      {ULS_SUCCESS, shown::code::success},
      {ULS_INVALID, shown::code::invalid},
      {ULS_BADOBJECT, shown::code::bad_object},
      {ULS_NOMEMORY, shown::code::no_memory},
      {ULS_NOTINSTALLED, shown::code::not_installed},
      {ULS_BADLOCALENAME, shown::code::bad_locale_name},
      {ULS_INVALIDITEM, shown::code::invalid_item},
      {ULS_NOTSUPPORTED, shown::code::not_supported},
      {ULS_NOCONVERTER, shown::code::no_converter},
      {ULS_BUFFERFULL, shown::code::buffer_full},
      {ULS_NORESOURCE, shown::code::no_resource},
      {ULS_LOADFAILED, shown::code::load_failed},
      {ULS_HOSTERROR, shown::code::host_error},
  };
  for (const auto &[constant, number] : codes) EXPECT_EQ(static_cast<unsigned>(constant), number);
}

// The cause is the one glibc met at the first category, in its order of loading, that does
// not load: LC_ALL before the category's own variable, which goes before LANG, and an empty
// variable counts as unset.
TEST(Codes, ARefusalsCauseIsThatOfTheFirstCategoryThatFails) {
  // The platform keeps causes for the life of the process: these start from none kept. The
  // process ends without running destructors: it removes its folder itself.
  in_fresh_process([]() -> std::string {
    const std::string time_damaged = damaged_locale("xx_GR.UTF-8", "LC_TIME");
    std::vector<std::unique_ptr<scoped_env>> unset;
    for (const auto &c : locale_categories) unset.push_back(std::make_unique<scoped_env>(c.name, ""));
    const struct {
      std::string locpath;
      std::vector<std::pair<const char *, const char *>> env;
      int rc;
    } cases[] = {
        {TEST_LOCALES, {{"LC_ALL", "xx_YY.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, ULS_NOTINSTALLED},
        {TEST_LOCALES, {{"LC_TIME", "xx_YY.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, ULS_NOTINSTALLED},
        {TEST_LOCALES, {{"LC_TIME", "de_DE.UTF-8/../x"}, {"LANG", "de_DE.UTF-8"}}, ULS_BADLOCALENAME},
        {TEST_LOCALES, {{"LC_ALL", ""}, {"LANG", "xx_YY.UTF-8"}}, ULS_NOTINSTALLED},
        {time_damaged, {{"LANG", "xx_GR.UTF-8"}}, ULS_LOADFAILED},
        // LC_NUMERIC loads before LC_TIME, LC_MONETARY after it.
        {time_damaged, {{"LC_NUMERIC", "xx_YY.UTF-8"}, {"LANG", "xx_GR.UTF-8"}}, ULS_NOTINSTALLED},
        {time_damaged, {{"LC_MONETARY", "xx_YY.UTF-8"}, {"LANG", "xx_GR.UTF-8"}}, ULS_LOADFAILED},
        {time_damaged, {{"LC_CTYPE", "a/b"}, {"LANG", "xx_GR.UTF-8"}}, ULS_BADLOCALENAME},
        // LC_ALL before a category's own variable, whichever way they differ.
        {time_damaged, {{"LC_ALL", "xx_GR.UTF-8"}, {"LC_TIME", "xx_YY.UTF-8"}}, ULS_LOADFAILED},
        {TEST_LOCALES, {{"LC_ALL", "xx_YY.UTF-8"}, {"LC_CTYPE", "de_DE.UTF-8"}}, ULS_NOTINSTALLED},
    };
    std::string wrong;
    for (const auto &k : cases) {
      scoped_env locpath("LOCPATH", k.locpath);
      std::vector<std::unique_ptr<scoped_env>> set;
      std::string trace;
      for (const auto &[variable, value] : k.env) {
        set.push_back(std::make_unique<scoped_env>(variable, value));
        trace += std::string(variable) + "=" + value + " ";
      }
      if (newlocale(mask_of_all_categories(), "", static_cast<locale_t>(nullptr)) !=
          static_cast<locale_t>(nullptr))
        wrong += trace + ": not refused\n";
      if (int rc = locale_refusal("", ENOENT); rc != k.rc)
        wrong += trace + ": " + std::to_string(rc) + ", not " + std::to_string(k.rc) + "\n";
    }
    // A lack of memory or descriptors is what the host said, whatever the files hold.
    scoped_env lang("LANG", "xx_YY.UTF-8");
    if (locale_refusal("", ENOMEM) != ULS_NOMEMORY) wrong += "ENOMEM\n";
    if (locale_refusal("", EMFILE) != ULS_NORESOURCE) wrong += "EMFILE\n";
    std::filesystem::remove_all(time_damaged);
    return wrong;
  });
}

// A kept cause belongs to the category, the LOCPATH and the name it was met for: glibc keeps a
// failed load for each file, so under another LOCPATH, or for another name, it looks again.
TEST(Codes, AKeptCauseBelongsToItsCategoryFolderAndName) {
  in_fresh_process([]() -> std::string {
    // The process ends without running destructors: it removes its folders itself.
    const std::string damaged = damaged_locale("xx_GR.UTF-8", "LC_CTYPE");
    const std::string empty = scratch_folder();
    std::string wrong;
    auto refused = [&](const std::string &locpath, const char *name, int expected) {
      setenv("LOCPATH", locpath.c_str(), 1);
      setenv("LC_ALL", name, 1);
      load_selected();
      if (int rc = locale_refusal("", ENOENT); rc != expected)
        wrong +=
            locpath + " " + name + ": " + std::to_string(rc) + ", not " + std::to_string(expected) + "\n";
    };
    refused(damaged, "xx_GR.UTF-8", ULS_LOADFAILED);
    refused(empty, "xx_GR.UTF-8", ULS_NOTINSTALLED);
    refused(damaged, "xx_YY.UTF-8", ULS_NOTINSTALLED);
    refused(damaged, "xx_GR.UTF-8", ULS_LOADFAILED);
    // Gone now: for another category, what is there tells, not the cause kept for LC_CTYPE.
    std::filesystem::remove_all(damaged + "/xx_GR.UTF-8");
    unsetenv("LC_ALL");
    setenv("LC_CTYPE", "C", 1);
    setenv("LANG", "xx_GR.UTF-8", 1);
    load_selected();
    if (int rc = locale_refusal("", ENOENT); rc != ULS_NOTINSTALLED)
      wrong += "LC_NUMERIC, once gone: " + std::to_string(rc) + "\n";
    std::filesystem::remove_all(damaged);
    std::filesystem::remove_all(empty);
    return wrong;
  });
}

// Which lack errno names: the rest is no lack, whatever else it says.
TEST(Codes, ALackIsWhatErrnoNames) {
  const std::pair<int, int> cases[] = {
      {ENOMEM, ULS_NOMEMORY}, {EMFILE, ULS_NORESOURCE}, {ENFILE, ULS_NORESOURCE},    {ENOENT, ULS_SUCCESS},
      {ENOTDIR, ULS_SUCCESS}, {EINVAL, ULS_SUCCESS},    {ENAMETOOLONG, ULS_SUCCESS}, {0, ULS_SUCCESS}};
  for (const auto &[error, code] : cases) EXPECT_EQ(lack_of(error), code) << error;
}

// The probes that tell a lack where glibc says something else: each says yes exactly while
// the lack lasts, and a mapping larger than the limit is no lack, as it never fits.
TEST(Codes, TheProbesTellALackFromNone) {
  EXPECT_FALSE(descriptors_short());
  {
    no_descriptors none;
    EXPECT_TRUE(descriptors_short());
  }
  EXPECT_FALSE(descriptors_short());
  // The sanitizer's runtime maps memory of its own all along.
  if (address_sanitizer) return;
  EXPECT_FALSE(memory_short());
  EXPECT_FALSE(mapping_short(uint64_t{64} << 20)); // no limit: nothing to lack
  {
    no_address_space none;
    EXPECT_TRUE(memory_short());
  }
  {
    no_address_space little(256 << 10);
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    EXPECT_TRUE(mapping_short(uint64_t{1} << 20));
    EXPECT_FALSE(mapping_short(64 << 10));
    EXPECT_FALSE(mapping_short(limit.rlim_cur + 1));
    EXPECT_FALSE(mapping_short(0));
  }
  EXPECT_FALSE(memory_short());
}

} // namespace
