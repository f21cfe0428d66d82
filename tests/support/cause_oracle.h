// SPDX-License-Identifier: MIT
// The cause of a refused locale as glibc itself met it: glibc_met run under strace in the
// set-up under test, and its trace read there by glibc_met's rule (glibc_met.cpp).
#ifndef CAUSE_ORACLE_H
#define CAUSE_ORACLE_H

#include <functional>
#include <string>
#include <vector>

struct glibc_verdict {
  int code = -1;                  // the ULS_* code the platform must give, 0 when glibc loads it
  bool setlocale_refused = false; // whether setlocale(LC_ALL, "") is refused too
  std::string why;                // what glibc met that decides it
};

// A command, as argv, run in the set-up under test.
using set_up_runner = std::function<std::vector<std::string>(const std::vector<std::string> &)>;

// Why glibc cannot be traced here (no strace, or no ptrace for it), empty when it can.
std::string tracing_unavailable();

// What is left to a process from its start (scarcity.h).
struct scarcity {
  unsigned long long headroom = 0; // bytes of address space, 0 for no limit
  int descriptors = -1;            // descriptors it may still open, -1 for no limit
};

// The verdict for the locale that `env` selects, in the set-up that `in_set_up` makes, with
// `left` left to the process.
glibc_verdict glibc_cause(const std::vector<std::string> &env, const set_up_runner &in_set_up,
                          const scarcity &left = {});

// `program` (glibc_met or item_dump) run with `left` left to it.
std::vector<std::string> with_scarcity(const scarcity &left, const std::string &program);

#endif
