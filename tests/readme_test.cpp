// The README's item table is the one printed from the catalogue.
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "process.h"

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
