// SPDX-License-Identifier: MIT
// What a listing must be: its header, the messages of a listing whose lookups all fail alike,
// and the whole listing that the items' `locale -k` values make.
#ifndef LISTING_EXPECTATIONS_H
#define LISTING_EXPECTATIONS_H

#include <map>
#include <string>
#include <vector>

#include "platform/unidef.h"
#include "tests/support/user_facing.h"

// The standard error of a listing in which every lookup fails at `operation`.
inline std::string every_lookup_failing(const std::string &operation, unsigned code) {
  std::string err;
  for (int n = 1; n <= shown::item_count; ++n) err += shown::failure(operation, code);
  return err;
}

// Each item's line of the listing under `env` (none for an empty text), and the messages for
// texts too long for a line, from what `locale -k` prints.
struct expected_listing {
  std::map<LocaleItem, std::string> lines;
  std::map<LocaleItem, std::string> messages; // of each item that fails
  std::string err;
  std::string out() const;
  // Standard output and error on one terminal, where the lines leave one by one.
  std::string on_terminal() const;
};
expected_listing expected_listing_of(const std::vector<std::string> &env);

#endif
