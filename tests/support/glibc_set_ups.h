// SPDX-License-Identifier: MIT
// Set-ups of the system's locale folder, the alias file and LOCPATH, written as shell
// commands, in which the platform's code is held against the one glibc's own search gives
// (cause_oracle.h).
#ifndef GLIBC_SET_UPS_H
#define GLIBC_SET_UPS_H

#include <functional>
#include <string>
#include <vector>

#include "tests/support/cause_oracle.h"

// A set-up and the environment that selects the locale in it, made afresh for each run.
struct prepared {
  std::vector<std::string> env;
  set_up_runner in_set_up;
};

// The platform gives every item the code that glibc's own search gives in the same set-up,
// with as much address space and as many descriptors left to it, and a program is refused the locale exactly
// when the platform is. Returns glibc's verdict.
glibc_verdict expect_glibcs_cause(const std::function<prepared()> &prepare, const scarcity &left = {});

// Shell commands run as root in a mount namespace with a private system folder of compiled
// locales, where $T is the folder of compiled test locales, $S the system's folder, $D a
// folder of the case's own; `put L P` copies test locale L to P, `cut F` empties file F,
// `aliases TEXT` makes TEXT (a printf format) the alias file, `alias_file F` the file F. A release may ship
// no alias file, so its mount point is made in a private folder over the one where glibc looks for it.
struct set_up {
  std::string what;
  std::string commands;
  std::vector<std::string> env; // $D in a value is the case's folder
  bool as_nobody = false;
};

// The case made afresh: its folder, its environment, and its commands run before a program.
prepared made(const set_up &k);

// Each case as expect_glibcs_cause holds it.
void expect_causes(const std::vector<set_up> &cases);

#endif
