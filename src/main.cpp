// Lists the items of the locale the environment selects, one numbered line per item.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "locale.h"

namespace {

constexpr LocaleItem last_item = 136;
constexpr size_t text_capacity = 50;

// Writes the line "%d\t>%s<\n" for item n, formatted by hand: printf's reading of the format
// would add about 600 instructions a line, half what a whole lookup costs. Returns false
// when the stream reports an error.
bool write_item(LocaleItem n, const char *text) {
  char line[16 + text_capacity];
  char *at = std::to_chars(line, line + 16, n).ptr;
  *at++ = '\t';
  *at++ = '>';
  size_t length = std::strlen(text);
  std::memcpy(at, text, length);
  at += length;
  *at++ = '<';
  *at++ = '\n';
  size_t size = static_cast<size_t>(at - line);
  return std::fwrite(line, 1, size, stdout) == size;
}

} // namespace

int main() {
  char text[text_capacity];
  // The first failed write's errno; a listing that could not be written is not a success.
  int write_error = 0;
  auto note = [&write_error](bool written) {
    if (!written && write_error == 0) write_error = errno != 0 ? errno : EIO;
  };

  note(std::fputs("Left hand column is index from LOCI_* in ulsitem\n\n", stdout) >= 0);
  for (LocaleItem n = 1; n <= last_item; ++n)
    if (locale(n, text, text_capacity) == 0 && text[0] != '\0') note(write_item(n, text));

  note(std::fclose(stdout) == 0);
  if (write_error != 0) {
    std::fprintf(stderr, "locale-items: write error: %s\n", std::strerror(write_error));
    return 1;
  }
  return 0;
}
