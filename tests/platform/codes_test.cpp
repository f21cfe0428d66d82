// SPDX-License-Identifier: MIT
// What the host's failures become: the codes' numbers, and the cause of a refusal, by the C
// library's own rules for which variable names a category's locale and in which order it
// loads the categories.
#include <cerrno>
#include <gtest/gtest.h>
#include <locale.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/locale_categories.h"
#include "platform/host/locale_refusal.h"
#include "platform/unidef.h"
#include "tests/support/broken_setups.h"
#include "tests/support/scoped_env.h"
#include "tests/support/user_facing.h"

namespace {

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
  for (const auto &k : cases) {
    scoped_env locpath("LOCPATH", k.locpath);
    std::vector<std::unique_ptr<scoped_env>> set;
    std::string trace;
    for (const auto &[variable, value] : k.env) {
      set.push_back(std::make_unique<scoped_env>(variable, value));
      trace += std::string(variable) + "=" + value + " ";
    }
    SCOPED_TRACE(trace);
    EXPECT_EQ(newlocale(mask_of_all_categories(), "", static_cast<locale_t>(nullptr)),
              static_cast<locale_t>(nullptr));
    EXPECT_EQ(locale_refusal("", ENOENT), k.rc);
  }
  // A lack of memory or descriptors is what the host said, whatever the files hold.
  scoped_env lang("LANG", "xx_YY.UTF-8");
  EXPECT_EQ(locale_refusal("", ENOMEM), ULS_NOMEMORY);
  EXPECT_EQ(locale_refusal("", EMFILE), ULS_NORESOURCE);
}

} // namespace
