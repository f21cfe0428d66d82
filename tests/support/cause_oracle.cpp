// SPDX-License-Identifier: MIT
#include "tests/support/cause_oracle.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

#include "tests/support/broken_setups.h"
#include "tests/support/process.h"

namespace {

const char *const strace = "/usr/bin/strace";

} // namespace

std::string tracing_unavailable() {
  static const std::string why = [] {
    if (!std::filesystem::exists(strace)) return std::string("strace is not installed");
    auto r = run({strace, "-qq", "-o", "/dev/null", "/bin/true"}, {});
    return r.status == 0 ? std::string() : "strace cannot trace here: " + r.err;
  }();
  return why;
}

std::vector<std::string> with_scarcity(const scarcity &left, const std::string &program) {
  std::vector<std::string> argv = {program};
  // Taken from the end: the address space first, while the process can still read its size.
  if (left.descriptors >= 0) argv.insert(argv.end(), {"--descriptors", std::to_string(left.descriptors)});
  if (left.headroom != 0) argv.insert(argv.end(), {"--headroom", std::to_string(left.headroom)});
  return argv;
}

glibc_verdict glibc_cause(const std::vector<std::string> &env, const set_up_runner &in_set_up,
                          const scarcity &left) {
  // The trace and the run's results go to a folder that any user may write, for a set-up
  // whose program runs as nobody.
  std::string work = scratch_folder();
  std::filesystem::permissions(work, std::filesystem::perms::all);
  std::vector<std::string> argv = {
      "/bin/sh", "-c",
      // LeakSanitizer, where glibc_met is built with it, cannot work under ptrace.
      "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 " + std::string(strace) +
          " -qq -xx -s 65536 -e trace=%file,%memory,write -o \"$0/trace\" \"$@\" >\"$0/met\" && "
          "exec " GLIBC_MET " --decide \"$0/trace\" \"$0/met\"",
      work};
  for (const auto &word : with_scarcity(left, GLIBC_MET)) argv.push_back(word);
  auto r = run(in_set_up(argv), env);
  EXPECT_EQ(r.status, 0) << r.err;
  glibc_verdict v;
  std::istringstream words(r.out);
  std::string setlocale_said;
  words >> v.code >> setlocale_said;
  std::getline(words, v.why);
  v.setlocale_refused = setlocale_said == "setlocale-refused";
  if (setlocale_said.empty()) ADD_FAILURE() << "no verdict: " << r.out << r.err;
  return v;
}
