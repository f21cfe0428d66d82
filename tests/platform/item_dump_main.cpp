// SPDX-License-Identifier: MIT
// Prints what the platform layer gives for every item of the locale the environment selects,
// one line per item: its number, the return code of the query and the text's UCS-2 units in
// hexadecimal. The environment is read once per process, so each environment a test looks
// at is a process of this program. "--headroom BYTES" and "--descriptors FREE" leave it little (scarcity.h);
// "--name NAME" dumps the locale of that name instead.
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/unidef.h"
#include "tests/support/scarcity.h"

int main(int argc, char **argv) {
  argc = take_scarcity(argc, argv);
  std::vector<UniChar> name = {0};
  if (argc == 3 && std::strcmp(argv[1], "--name") == 0)
    name.assign(argv[2], argv[2] + std::strlen(argv[2]) + 1);
  for (LocaleItem n = 1; n <= loci_item_count; ++n) {
    LocaleObject l = nullptr;
    int rc = UniCreateLocaleObject(UNI_UCS_STRING_POINTER, name.data(), &l);
    UniChar *text = nullptr;
    if (rc == ULS_SUCCESS) rc = UniQueryLocaleItem(l, n, &text);
    std::printf("%d %d", n, rc);
    if (rc == ULS_SUCCESS) {
      for (const UniChar *u = text; *u != 0; ++u) std::printf(" %x", *u);
      UniFreeMem(text);
    }
    std::printf("\n");
    if (l != nullptr) UniFreeLocaleObject(l);
  }
  return 0;
}
