#include "locale.h"

#include <cstdio>
#include <memory>

#include "uconv.h"

namespace {

constexpr UniChar code_page[] = {'I', 'B', 'M', '-', '8', '5', '0', 0};
constexpr UniChar empty_name[] = {0};

int report(const char *operation, int code) {
  std::fprintf(stderr, "%s error: return code = %u\n", operation, static_cast<unsigned>(code));
  return 1;
}

// Whatever a call has acquired is released on every way out of it.
struct free_uconv {
  void operator()(uni_uconv *u) const { UniFreeUconvObject(u); }
};
struct free_locale {
  void operator()(uni_locale *l) const { UniFreeLocaleObject(l); }
};
struct free_text {
  void operator()(UniChar *t) const { UniFreeMem(t); }
};

} // namespace

int locale(LocaleItem item, char *destination, size_t capacity) {
  UconvObject uconv_handle = nullptr;
  if (int rc = UniCreateUconvObject(code_page, &uconv_handle); rc != 0)
    return report("UniCreateUconvObject", rc);
  std::unique_ptr<uni_uconv, free_uconv> uconv(uconv_handle);

  LocaleObject locale_handle = nullptr;
  if (int rc = UniCreateLocaleObject(UNI_UCS_STRING_POINTER, empty_name, &locale_handle); rc != 0)
    return report("UniCreateLocaleObject", rc);
  std::unique_ptr<uni_locale, free_locale> locale_object(locale_handle);

  UniChar *text_handle = nullptr;
  if (int rc = UniQueryLocaleItem(locale_object.get(), item, &text_handle); rc != 0)
    return report("UniQueryLocaleItem", rc);
  std::unique_ptr<UniChar, free_text> text(text_handle);

  UniChar *in = text.get();
  size_t in_left = UniStrlen(text.get()) + 1;
  void *out = destination;
  size_t out_left = capacity;
  size_t substitutions = 0;
  int rc = UniUconvFromUcs(uconv.get(), &in, &in_left, &out, &out_left, &substitutions);
  if (rc != 0 || in_left != 0) {
    report("UniUconvFromUcs", rc);
    std::fputs("Unicode string was not completely converted\n", stderr);
    return 1;
  }

  if (int freed = UniFreeMem(text.release()); freed != 0) return report("UniFreeMem", freed);
  UniFreeUconvObject(uconv.release());
  return 0;
}
