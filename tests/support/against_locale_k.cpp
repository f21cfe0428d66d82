// SPDX-License-Identifier: MIT
#include "tests/support/against_locale_k.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tests/support/c_library.h"
#include "tests/support/item_dump.h"
#include "tests/support/listing_expectations.h"
#include "tests/support/locale_k.h"
#include "tests/support/process.h"

namespace {

// Reports where the platform and a listing program differ from the values of `locale -k`, as lines
// of text, with an empty vector meaning agreement. Both checks walk item_catalogue: one compares
// the texts that item_dump obtains, the other the program's lines by item number, then its whole
// output, messages and status. Commands pass through under_c_library, which may add to the
// environment it is given, so each check hands it a copy.
std::string hex(const ucs2 &text) {
  std::ostringstream s;
  for (UniChar u : text) s << std::hex << u << ' ';
  return s.str();
}

// Makes a line fit for a failure message: newlines go, and bytes outside 0x20 to 0x7E become
// escapes, so the UTF-8 bytes of an e with an acute accent show as \xc3\xa9.
std::string visible(const std::string &line) {
  std::string v;
  for (char c : line) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F) {
      v += c;
    } else if (c != '\n') {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", b);
      v += code;
    }
  }
  return v;
}

// The program's line for each item of a listing.
std::map<LocaleItem, std::string> lines_by_item(const std::string &out) {
  std::map<LocaleItem, std::string> lines;
  // The min keeps substr from throwing when the output is shorter than the header. Whether the
  // header itself is right is left to the comparison of the whole output.
  std::stringstream s(out.substr(std::min(out.size(), shown::header.size())));
  // The number that starts a line is its key, so of two lines for one item the later is kept.
  for (std::string line; std::getline(s, line);) lines[std::atoi(line.c_str())] = line + "\n";
  return lines;
}

std::string item(LocaleItem n) { return "item " + std::to_string(n) + ": "; }

} // namespace

std::vector<std::string> platform_mismatches(const std::vector<std::string> &env) {
  std::vector<std::string> mismatches;
  auto expected = locale_k_values(env);
  std::vector<std::string> with = env;
  auto argv = under_c_library({item_dump_program}, with);
  auto items = platform_items(with, argv);
  for (const auto &row : item_catalogue) {
    const auto &got = items[row.number];
    if (got.rc != ULS_SUCCESS)
      mismatches.push_back(item(row.number) + "the platform fails with code " + std::to_string(got.rc));
    else if (got.text != expected[row.number])
      mismatches.push_back(item(row.number) + "the platform gives " + hex(got.text) + "for " +
                           hex(expected[row.number]) + "(" + row.keyword + ")");
  }
  return mismatches;
}

std::vector<std::string> listing_mismatches(const std::string &program, const std::vector<std::string> &env) {
  std::vector<std::string> mismatches;
  auto listing = expected_listing_of(env);
  std::vector<std::string> with = env;
  auto r = run(under_c_library({program}, with), with);
  auto printed = lines_by_item(r.out);
  for (const auto &row : item_catalogue) {
    // "no line" stands for absence on both sides, so an item that should be left out agrees with a
    // program that leaves it out.
    std::string want = listing.lines.contains(row.number) ? listing.lines[row.number] : "no line";
    std::string got = printed.contains(row.number) ? printed[row.number] : "no line";
    if (want != got)
      mismatches.push_back(item(row.number) + "the listing has " + visible(got) + " for " + visible(want));
  }
  // The same lines may still stand in another order, twice, or without the header.
  if (mismatches.empty() && r.out != listing.out())
    mismatches.push_back("the listing is not its header and these lines in order: " + visible(r.out));
  // Checked whatever the lines gave, so wrong messages or a failing status show up beside wrong
  // lines.
  if (r.err != listing.err || r.status != 0)
    mismatches.push_back("the messages are " + visible(r.err) + " for " + visible(listing.err) + ", status " +
                         std::to_string(r.status));
  return mismatches;
}

// Each item is compared once by either check; the 2 added are the whole listing, and the messages
// with the status. Ten items would make 22.
size_t comparisons_per_environment() { return 2 * std::size(item_catalogue) + 2; }

std::string joined(const std::vector<std::string> &lines) {
  std::string all;
  for (const auto &l : lines) all += l + "\n";
  return all;
}
