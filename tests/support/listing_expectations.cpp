#include "listing_expectations.h"

#include "locale_k.h"

std::string expected_listing::out() const {
  std::string out = listing_header;
  for (const auto &[number, line] : lines) out += line;
  return out;
}

expected_listing expected_listing_of(const std::vector<std::string> &env) {
  expected_listing e;
  for (const auto &[number, text] : locale_k_values(env)) {
    std::string bytes = cp850_by_iconv(text);
    if (bytes.size() >= text_capacity)
      e.err += too_long_messages;
    else if (!bytes.empty())
      e.lines[number] = std::to_string(number) + "\t>" + bytes + "<\n";
  }
  return e;
}
