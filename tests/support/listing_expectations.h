// SPDX-License-Identifier: MIT
// What a listing must be: its header, the messages of a listing whose lookups all fail alike,
// and the whole listing that the items' `locale -k` values make.
#ifndef LISTING_EXPECTATIONS_H
#define LISTING_EXPECTATIONS_H

#include <map>
#include <string>
#include <vector>

#include "listing.h"
#include "unidef.h"

// The messages of a text too long for its line.
inline const std::string too_long_messages =
    "UniUconvFromUcs error: return code = " + std::to_string(ULS_BUFFERFULL) +
    "\nUnicode string was not completely converted\n";

// The standard error of a listing in which every lookup fails at `operation`.
inline std::string every_lookup_failing(const std::string &operation, unsigned code) {
  std::string err;
  for (int n = 1; n <= loci_item_count; ++n)
    err += operation + " error: return code = " + std::to_string(code) + "\n";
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
