// SPDX-License-Identifier: MIT
// Lists the items of the locale the environment selects, one numbered line per item.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "src/listing.h"
#include "src/locale.h"
#include "src/output.h"

namespace {

// The line "%d\t>%s<\n" for item n, formatted by hand: printf's reading of the format would
// cost more than the lookup itself.
void write_item(LocaleItem n, const char *text) {
  char line[16 + text_capacity];
  char *at = std::to_chars(line, line + 16, n).ptr;
  *at++ = '\t';
  *at++ = '>';
  size_t length = std::strlen(text);
  std::memcpy(at, text, length);
  at += length;
  *at++ = '<';
  *at++ = '\n';
  out_write(line, static_cast<size_t>(at - line));
}

// "locale-items: write error: <reason>", as one line.
void report_write_error(int error) {
  char line[256];
  constexpr std::string_view prefix = "locale-items: write error: ";
  char *at = std::copy(prefix.begin(), prefix.end(), line);
  const char *reason = std::strerror(error);
  size_t length = std::min(std::strlen(reason), static_cast<size_t>(line + sizeof line - 1 - at));
  at = std::copy_n(reason, length, at);
  *at++ = '\n';
  err_write(line, static_cast<size_t>(at - line));
}

} // namespace

int main() {
  char text[text_capacity];
  out_write(listing_header, sizeof listing_header - 1);
  for (LocaleItem n = 1; n <= loci_item_count; ++n)
    if (locale(n, text, text_capacity) == 0 && text[0] != '\0') write_item(n, text);

  // A listing that could not be written, or a message that was lost, is not a success.
  if (int error = out_flush(); error != 0) {
    report_write_error(error);
    return 1;
  }
  return err_lost() ? 1 : 0;
}
