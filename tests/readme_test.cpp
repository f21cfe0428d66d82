// The README's tables say what the platform says.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

#include "process.h"
#include "ulserrno.h"

// Holds two parts of the README to the built code. The block between the items markers must equal
// the output of the ITEM_TABLE program byte for byte, and the rows of return codes must pair the
// expected names with the values compiled in here. Each test reads the README for itself and
// shares nothing with the other.
TEST(Readme, ItemTableIsPrintedFromTheCatalogue) {
  std::ifstream f(README);
  std::stringstream s;
  s << f.rdbuf();
  std::string readme = s.str();
  auto begin = readme.find("<!-- items -->\n");
  auto end = readme.find("<!-- /items -->");
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  begin += std::string("<!-- items -->\n").size();
  auto printed = run({ITEM_TABLE}, {});
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(readme.substr(begin, end - begin), printed.out)
      << "refresh the README's table with the output of build/item_table";
}

// Every return code the README's table names has the value the platform gives it.
TEST(Readme, ReturnCodesAreThePlatformsOwn) {
// Spells the name and takes its value from one token, so the two cannot disagree.
#define CODE(name) \
  { #name, name }
  const std::map<std::string, int> codes = {
      CODE(ULS_SUCCESS),      CODE(ULS_INVALID),       CODE(ULS_BADOBJECT),   CODE(ULS_NOMEMORY),
      CODE(ULS_NOTINSTALLED), CODE(ULS_BADLOCALENAME), CODE(ULS_INVALIDITEM), CODE(ULS_NOTSUPPORTED),
      CODE(ULS_NOCONVERTER),  CODE(ULS_BUFFERFULL),
  };
#undef CODE
  std::ifstream f(README);
  std::string line;
  std::map<std::string, int> listed;
  while (std::getline(f, line)) {
    int value = 0;
    char name[32];
    // A result of 2 needs both the number and the name: "| 0 | `ULS_SUCCESS` |" gives 0 and
    // ULS_SUCCESS. The width 31 leaves room in `name` for the terminator.
    if (std::sscanf(line.c_str(), "| %d | `%31[A-Z_]` |", &value, name) == 2 &&
        std::strncmp(name, "ULS_", 4) == 0)
      listed[name] = value;
  }
  // Equality works both ways: a code absent from the README fails, and so does a listed ULS_ name
  // that is absent from `codes`.
  EXPECT_EQ(listed, codes);
}
