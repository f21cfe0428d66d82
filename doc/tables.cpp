// SPDX-License-Identifier: MIT
// Prints the tables that the README (markdown) and the man page (man) show, from the
// platform's own lists, so that neither restates them by hand:
//   tables items|codes [man]
#include <cstdio>
#include <cstring>
#include <string>

#include "item_names.h"
#include "ulserrno.h"

namespace {

// Which part of the keyword's value the item is, counted from 1.
std::string part(const item_names &r) { return r.index < 0 ? "" : " #" + std::to_string(r.index + 1); }

void items(bool man) {
  if (man) {
    // Three columns fit a man page's width: each category heads its own rows.
    std::puts(".TS\nl2 l2 l.\nItem\tConstant\tlocale \\-k keyword");
    const char *category = "";
    for (const auto &r : item_catalogue) {
      if (std::strcmp(r.category, category) != 0)
        std::printf(".T&\nlb s s\nl2 l2 l.\n%s\n", category = r.category);
      std::printf("%d\t%s\t%s%s\n", r.number, r.constant, r.keyword, part(r).c_str());
    }
    std::puts(".TE");
  } else {
    std::puts("| Number | Constant | Category | `locale -k` keyword |\n|---:|---|---|---|");
    for (const auto &r : item_catalogue)
      std::printf("| %d | `%s` | %s | `%s`%s |\n", r.number, r.constant, r.category, r.keyword,
                  part(r).c_str());
  }
}

struct code {
  int value;
  const char *name;
  const char *meaning;
};
#define ULS_CODE_ROW(value, name, meaning) {value, #name, meaning},
constexpr code codes[] = {ULS_CODES(ULS_CODE_ROW)};
#undef ULS_CODE_ROW

void code_table(bool man) {
  if (man) {
    std::puts(".TS\nr2 l2 lx.");
    for (const auto &c : codes) std::printf("%d\t%s\tT{\n%s\nT}\n", c.value, c.name, c.meaning);
    std::puts(".TE");
  } else {
    std::puts("| Code | Name | When |\n|---:|---|---|");
    for (const auto &c : codes) std::printf("| %d | `%s` | %s |\n", c.value, c.name, c.meaning);
  }
}

} // namespace

int main(int argc, char **argv) {
  bool man = argc > 2 && std::strcmp(argv[2], "man") == 0;
  if (argc > 1 && std::strcmp(argv[1], "codes") == 0)
    code_table(man);
  else if (argc > 1 && std::strcmp(argv[1], "items") == 0)
    items(man);
  else {
    std::fputs("usage: tables items|codes [man]\n", stderr);
    return 2;
  }
  return 0;
}
