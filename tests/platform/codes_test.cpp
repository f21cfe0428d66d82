// SPDX-License-Identifier: MIT
// What the host's failures become: errno as a return code, and whether a refused locale is
// installed, by the C library's own rules for which variable names a category's locale.
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "host_error.h"
#include "locale_categories.h"
#include "locale_files.h"
#include "scoped_env.h"
#include "unidef.h"

namespace {

TEST(Codes, EveryErrnoTheHostMappingNames) {
  const std::pair<int, int> mapped[] = {
      {ENOMEM, ULS_NOMEMORY},
      {EMFILE, ULS_NORESOURCE},
      {ENFILE, ULS_NORESOURCE},
      {ENOENT, ULS_NOTINSTALLED},
      {ENOTDIR, ULS_NOTINSTALLED},
      {EINVAL, ULS_BADLOCALENAME},
      {ENAMETOOLONG, ULS_BADLOCALENAME},
      {EACCES, ULS_HOSTERROR},
      {EIO, ULS_HOSTERROR},
      {0, ULS_HOSTERROR}, // the host failed without saying why
  };
  for (const auto &[error, code] : mapped) EXPECT_EQ(host_error(error), code) << "errno " << error;
}

// LC_ALL before the category's own variable, which goes before LANG; an empty variable counts
// as unset. Only the time category's locale is missing where LC_TIME names it.
TEST(Codes, TheInstalledFilesAreThoseTheEnvironmentSelects) {
  scoped_env locpath("LOCPATH", TEST_LOCALES);
  // Whatever the test's own environment selects stays out of it.
  std::vector<std::unique_ptr<scoped_env>> unset;
  for (const auto &c : locale_categories) unset.push_back(std::make_unique<scoped_env>(c.name, ""));
  const struct {
    const char *lc_all;
    const char *lc_time;
    const char *lang;
    bool present;
  } cases[] = {
      {"de_DE.UTF-8", "xx_YY.UTF-8", "xx_YY.UTF-8", true}, // LC_ALL wins
      {"xx_YY.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", false},
      {"", "xx_YY.UTF-8", "de_DE.UTF-8", false}, // LC_TIME before LANG
      {"", "de_DE.UTF-8", "xx_YY.UTF-8", false}, // every other category is LANG's
      {"", "", "de_DE.UTF-8", true},             // empty: as if unset
      {"", "", "xx_YY.UTF-8", false},
      {"", "", "", true}, // the C locale
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(std::string(k.lc_all) + "|" + k.lc_time + "|" + k.lang);
    scoped_env lc_all("LC_ALL", k.lc_all);
    scoped_env lc_time("LC_TIME", k.lc_time);
    scoped_env lang("LANG", k.lang);
    EXPECT_EQ(locale_files_present(""), k.present);
  }
}

} // namespace
