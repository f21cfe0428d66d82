// SPDX-License-Identifier: MIT
#include "tests/support/glibc_set_ups.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/ulserrno.h"
#include "tests/support/broken_setups.h"
#include "tests/support/item_dump.h"

namespace fs = std::filesystem;

namespace {

std::string expanded(std::string text, const std::string &folder) {
  for (size_t at; (at = text.find("$D")) != std::string::npos;) text.replace(at, 2, folder);
  return text;
}

const std::string set_up_prelude =
    std::string("T=") + TEST_LOCALES +
    "; S=/usr/lib/locale; put() { mkdir -p \"$(dirname \"$2\")\" && cp -r \"$T/$1\" "
    "\"$2\"; }; cut() { : >\"$1\"; }; "
    "alias_file() { A=/usr/share/locale/locale.alias; "
    "{ [ -e $A ] || { mount -t tmpfs tmpfs \"$(dirname $A)\" && : >$A; }; } && mount --bind \"$1\" $A; }; "
    "aliases() { printf \"$1\" >$D/alias && alias_file $D/alias; }; ";

} // namespace

prepared made(const set_up &k) {
  std::string folder = scratch_folder();
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  prepared p;
  for (const auto &v : k.env) p.env.push_back(expanded(v, folder));
  std::string setup = set_up_prelude + "D=" + folder + "; " + k.commands;
  bool as_nobody = k.as_nobody;
  p.in_set_up = [setup, as_nobody](const std::vector<std::string> &argv) {
    return in_system_folder(setup, as_nobody ? unprivileged(argv) : argv);
  };
  return p;
}

// The platform gives every item the code that glibc's own search gives in the same set-up,
// with as much address space left to it, and a program is refused the locale exactly when
// the platform is. Returns glibc's verdict.
glibc_verdict expect_glibcs_cause(const std::function<prepared()> &prepare, const scarcity &left) {
  prepared oracle = prepare();
  glibc_verdict v = glibc_cause(oracle.env, oracle.in_set_up, left);
  EXPECT_EQ(v.setlocale_refused, v.code != ULS_SUCCESS) << v.why;
  prepared platform = prepare();
  auto items = platform_items(platform.env, platform.in_set_up(with_scarcity(left, item_dump_program)));
  for (const auto &[number, item] : items) {
    EXPECT_EQ(item.rc, v.code) << "item " << number << "; glibc:" << v.why;
    if (item.rc != v.code) break;
  }
  return v;
}

void expect_causes(const std::vector<set_up> &cases) {
  for (const auto &k : cases) {
    SCOPED_TRACE(k.what);
    // A build below a folder that only root may search (a package's) has no case for nobody.
    if (k.as_nobody) {
      std::string why = unprivileged_unavailable(item_dump_program);
      if (why.empty()) why = unprivileged_unavailable(GLIBC_MET);
      if (!why.empty()) {
        std::printf("[  SKIPPED ] %s: %s\n", k.what.c_str(), why.c_str());
        continue;
      }
    }
    expect_glibcs_cause([&k] { return made(k); });
  }
}
