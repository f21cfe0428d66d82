// SPDX-License-Identifier: MIT
#include "tests/support/listing_expectations.h"

#include "tests/support/locale_k.h"

// Turns the values that locale -k gives into the listing expected for them: each converted text
// becomes a line, a too-long message or nothing, and both are kept by item number for joining
// after the header.
std::string expected_listing::out() const {
  std::string out = shown::header;
  for (const auto &[number, line] : lines) out += line;
  return out;
}

std::string expected_listing::on_terminal() const {
  std::string both = shown::header;
  for (LocaleItem n = 1; n <= shown::item_count; ++n) {
    if (auto line = lines.find(n); line != lines.end()) both += line->second;
    if (auto message = messages.find(n); message != messages.end()) both += message->second;
  }
  return both;
}

expected_listing expected_listing_of(const std::vector<std::string> &env) {
  expected_listing e;
  for (const auto &[number, text] : locale_k_values(env)) {
    std::string bytes = cp850_by_iconv(text);
    // The limit counts converted bytes, not UCS-2 units; a text of exactly longest_text bytes
    // still gets its line.
    if (bytes.size() > shown::longest_text) {
      e.err += shown::too_long;
      e.messages[number] = shown::too_long;
    } else if (!bytes.empty())
      e.lines[number] = std::to_string(number) + "\t>" + bytes + "<\n";
  }
  return e;
}
