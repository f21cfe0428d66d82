// SPDX-License-Identifier: MIT
#include "src/locale.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/uconv.h"
#include "src/output.h"

namespace {

constexpr UniChar code_page[] = {'I', 'B', 'M', '-', '8', '5', '0', 0};
constexpr UniChar empty_name[] = {0};

// "<operation> error: return code = <code>", formatted by hand into `line`; returns its end.
// A message must cost little stack and no allocation, as it may report their lack.
char *failure_line(char *line, const char *operation, int code) {
  constexpr std::string_view middle = " error: return code = ";
  char *at = std::copy_n(operation, std::strlen(operation), line);
  at = std::copy(middle.begin(), middle.end(), at);
  at = std::to_chars(at, at + 10, static_cast<unsigned>(code)).ptr;
  *at++ = '\n';
  return at;
}

// Each message leaves in one write, so that messages of processes sharing the stream never mix.
int report(const char *operation, int code) {
  char line[96];
  err_write(line, static_cast<size_t>(failure_line(line, operation, code) - line));
  return 1;
}

int report_incomplete(int code) {
  constexpr std::string_view incomplete = "Unicode string was not completely converted\n";
  char lines[128];
  char *at = failure_line(lines, "UniUconvFromUcs", code);
  at = std::copy(incomplete.begin(), incomplete.end(), at);
  err_write(lines, static_cast<size_t>(at - lines));
  return 1;
}

// What a lookup has acquired, released on every way out of it, the item text first. The
// release codes of the objects are not examined.
struct acquired {
  UconvObject uconv = nullptr;
  LocaleObject locale = nullptr;
  UniChar *text = nullptr;

  acquired() = default;
  acquired(const acquired &) = delete;
  acquired &operator=(const acquired &) = delete;
  ~acquired() {
    if (text != nullptr) UniFreeMem(text);
    if (uconv != nullptr) UniFreeUconvObject(uconv);
    if (locale != nullptr) UniFreeLocaleObject(locale);
  }
};

} // namespace

int locale(LocaleItem item, char *destination, size_t capacity) {
  acquired a;
  if (int rc = UniCreateUconvObject(code_page, &a.uconv); rc != 0) return report("UniCreateUconvObject", rc);
  if (int rc = UniCreateLocaleObject(UNI_UCS_STRING_POINTER, empty_name, &a.locale); rc != 0)
    return report("UniCreateLocaleObject", rc);
  if (int rc = UniQueryLocaleItem(a.locale, item, &a.text); rc != 0) return report("UniQueryLocaleItem", rc);

  UniChar *in = a.text;
  size_t in_left = UniStrlen(a.text) + 1;
  void *out = destination;
  size_t out_left = capacity;
  size_t substitutions = 0;
  int rc = UniUconvFromUcs(a.uconv, &in, &in_left, &out, &out_left, &substitutions);
  if (rc != 0 || in_left != 0) return report_incomplete(rc);

  // The text is released once, whatever its release answers.
  UniChar *text = a.text;
  a.text = nullptr;
  if (int freed = UniFreeMem(text); freed != 0) return report("UniFreeMem", freed);
  return 0;
}
