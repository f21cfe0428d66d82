// Prints the item catalogue as the table that the README (markdown) or the man page (man)
// shows, so that neither restates it by hand.
#include <cstdio>
#include <cstring>
#include <string>

#include "item_names.h"

namespace {

// Which part of the keyword's value the item is, counted from 1.
std::string part(const item_names &r) { return r.index < 0 ? "" : " #" + std::to_string(r.index + 1); }

} // namespace

int main(int argc, char **argv) {
  bool man = argc > 1 && std::strcmp(argv[1], "man") == 0;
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
  return 0;
}
