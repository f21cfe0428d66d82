// SPDX-License-Identifier: MIT
// A seeded sweep of broken set-ups, drawn from a grammar biased to the edges of glibc's
// search: alias files, names, LOCPATH's forms, folders of good, damaged, empty and missing
// locales and links, archives with deleted records or cut short, and a lack of address space
// or of descriptors.
// In each, the platform's code is the one glibc's own search gives. Each run draws from a
// seed of its own, which a failure prints; LOCALE_ITEMS_SWEEP_SEED=SEED replays it.
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "tests/support/broken_setups.h"
#include "tests/support/cause_oracle.h"
#include "tests/support/glibc_set_ups.h"
#include "tests/support/sanitizers.h"

namespace {

constexpr int shards = 4;
constexpr int cases_per_shard = 60;

struct draw {
  std::mt19937_64 random;
  size_t below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); }
  bool chance(int percent) { return below(100) < static_cast<size_t>(percent); }
  template <typename T> const T &one_of(const std::vector<T> &choices) {
    return choices[below(choices.size())];
  }
};

// The names a case selects and its alias file gives: the test locale under many spellings,
// aliases, names glibc rejects, and names of nothing.
const std::vector<std::string> names = {"xx_GR.UTF-8",
                                        "xx_GR.utf8",
                                        "xx_GR",
                                        "xx_GR.UTF-8@mod",
                                        "xx_GR@mod",
                                        "xx.UTF-8",
                                        "xx_YY.UTF-8",
                                        "xx_GR.88591",
                                        "xx_GR.ISO-8859-1",
                                        "XX_gr.UTF-8",
                                        "/xx_GR.UTF-8",
                                        "xxish",
                                        "XXISH",
                                        "other",
                                        "xx_GR.8" + std::string(260, '-'),
                                        "de_DE.UTF-8/../x",
                                        ".",
                                        "C",
                                        "POSIX"};
const std::vector<std::string> likely_names = {"xx_GR.UTF-8", "xxish", "xx_GR.UTF-8@mod", "xx_GR"};
// Values of aliases: names, and what a value may hold that a name may not.
const std::vector<std::string> values = {"xx_GR.UTF-8",
                                         "xx_GR",
                                         "xx_YY.UTF-8",
                                         "xx_GR.iso88591",
                                         "xxish",
                                         "../lp",
                                         "xx_GR.8" + std::string(260, '-'),
                                         "xx@x.UTF-8"};
// The locale folders' names, as a folder may hold them.
const std::vector<std::string> folder_names = {"xx_GR.UTF-8",    "xx_GR.utf8", "xx_GR", "xx", "xx_GR.iso8",
                                               "xx_GR.iso88591", "xx_GR@mod",  "xxish", "lp"};

// One line of the alias file, as a printf format within single quotes.
std::string alias_line(draw &d) {
  std::string alias = d.one_of(
      std::vector<std::string>{"xxish", "xxish", "XXISH", "xx_GR.UTF-8", "xx_YY.UTF-8", "aa", "zz", "other"});
  std::string value = d.one_of(values);
  std::string blank = d.one_of(std::vector<std::string>{" ", "\\t", "  \\t "});
  std::string end = d.one_of(std::vector<std::string>{"\\n", "\\n", "\\r\\n", " # note\\n"});
  switch (d.below(9)) {
  case 0:
    return d.one_of(std::vector<std::string>{"#", "  #", "\\t# "}) + alias + blank + value + end;
  case 1:
    return alias + end; // a name without a value
  case 2:
    return "\\n";
  case 3: {
    // Around the ends of fgets's pieces of 399 bytes, and of two.
    size_t pad = d.one_of(std::vector<size_t>{380, 388, 392, 398, 399, 400, 780, 790, 797, 798});
    return std::string(pad, ' ') + alias + blank + value + end;
  }
  case 4: // a zero byte, now and then in a long line's last piece
    return std::string(d.chance(50) ? 400 + d.below(398) : 0, ' ') + alias + "\\0" + blank + value + end;
  default:
    return alias + blank + value + end;
  }
}

std::string drawn_alias_file(draw &d) {
  std::string text;
  size_t lines = d.below(7);
  for (size_t i = 0; i < lines; ++i) text += alias_line(d);
  // No final newline, now and then.
  if (d.chance(15) && text.size() >= 2 && text.compare(text.size() - 2, 2, "\\n") == 0)
    text.resize(text.size() - 2);
  return text;
}

// A locale at `path`, in one of the states a folder's entry may be in.
std::string drawn_locale(draw &d, const std::string &path) {
  std::string put = "put xx_GR.UTF-8 " + path;
  switch (d.below(9)) {
  case 0:
    return put + " && cut " + path + "/LC_TIME";
  case 1:
    return put + " && truncate -s 100 " + path + "/LC_CTYPE";
  case 2:
    return put + " && rm " + path + "/LC_IDENTIFICATION";
  case 3:
    return "mkdir -p " + path;
  case 4:
    return "mkdir -p \"$(dirname " + path + ")\" && : >" + path;
  case 5:
    return "mkdir -p \"$(dirname " + path + ")\" && ln -s nowhere " + path;
  case 6:
    return put + " && ln -sf nowhere " + path + "/LC_NUMERIC";
  default:
    return put;
  }
}

set_up drawn_set_up(draw &d, const std::string &archive) {
  set_up k;
  std::vector<std::string> commands = {"true"};
  if (d.chance(60)) commands.push_back("aliases '" + drawn_alias_file(d) + "'");
  const std::vector<std::string> folders = {"$D/a", "$D/b", "$S", "$D/lp"};
  size_t entries = 1 + d.below(4);
  std::vector<std::string> paths;
  for (size_t i = 0; i < entries; ++i) {
    std::string path = d.one_of(folders) + "/" + d.one_of(folder_names);
    // Each entry once: a second would land inside the first.
    if (std::find(paths.begin(), paths.end(), path) != paths.end()) continue;
    paths.push_back(path);
    commands.push_back(drawn_locale(d, path));
  }
  if (d.chance(30)) {
    commands.push_back("cp " + archive + " $S/locale-archive");
    if (d.chance(30)) commands.push_back("localedef --delete-from-archive xx_GR.utf8");
    if (d.chance(20))
      commands.push_back(d.one_of(std::vector<std::string>{"truncate -s 30", "truncate -s 0"}) +
                         " $S/locale-archive");
  }
  k.commands = "mkdir -p $D/a $D/lp";
  for (const auto &c : commands) k.commands += " && " + c;
  const std::vector<std::string> locpaths = {"",
                                             "",
                                             "LOCPATH=",
                                             "LOCPATH=$D/a",
                                             "LOCPATH=$D/a:$D/b",
                                             "LOCPATH=:$D/a",
                                             "LOCPATH=$D/b:",
                                             "LOCPATH=$D/a::$D/b",
                                             "LOCPATH=$D/lp"};
  if (const std::string &locpath = d.one_of(locpaths); !locpath.empty()) k.env.push_back(locpath);
  if (d.chance(25)) k.env.push_back("LC_TIME=" + d.one_of(names));
  // Most often a name that the folders and aliases above may answer.
  const std::string &name = d.chance(60) ? d.one_of(likely_names) : d.one_of(names);
  k.env.push_back((d.chance(20) ? "LC_ALL=" : "LANG=") + name);
  k.what = k.commands;
  for (const auto &v : k.env) k.what += " " + v;
  return k;
}

unsigned long long run_seed() {
  if (const char *given = std::getenv("LOCALE_ITEMS_SWEEP_SEED"); given != nullptr && *given != '\0')
    return std::strtoull(given, nullptr, 10);
  return std::random_device{}();
}

class CauseSweep : public testing::TestWithParam<int> {};

TEST_P(CauseSweep, EverySetUpHasTheCodeOfWhatGlibcMet) {
  if (auto why = private_archive_unavailable(); !why.empty()) GTEST_SKIP() << why;
  if (auto why = tracing_unavailable(); !why.empty()) GTEST_SKIP() << why;
  static const unsigned long long seed = run_seed();
  static const std::string archive = archive_of({"xx_GR.UTF-8", "de_DE.UTF-8"});
  draw d{std::mt19937_64(seed * shards + static_cast<unsigned long long>(GetParam()))};
  for (int i = 0; i < cases_per_shard; ++i) {
    set_up k = drawn_set_up(d, archive);
    // Now and then little address space: the archive takes 3.3 MiB, a category's file less.
    scarcity left;
    left.headroom = d.chance(10) ? d.one_of(std::vector<unsigned long long>{1, 2, 4, 16}) << 20 : 0;
    // Now and then few descriptors: none, or so few that the platform's own checks meet the lack.
    if (d.chance(8)) left.descriptors = static_cast<int>(d.below(3));
    // AddressSanitizer reserves more address space than any limit here, and LeakSanitizer needs
    // a descriptor at the end.
    if (address_sanitizer) left = {};
    SCOPED_TRACE("LOCALE_ITEMS_SWEEP_SEED=" + std::to_string(seed) + ", shard " + std::to_string(GetParam()) +
                 ", case " + std::to_string(i) + ", headroom " + std::to_string(left.headroom) +
                 ", descriptors " + std::to_string(left.descriptors) + ": " + k.what);
    expect_glibcs_cause([&k] { return made(k); }, left);
    if (HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, CauseSweep, testing::Range(0, shards));

} // namespace
