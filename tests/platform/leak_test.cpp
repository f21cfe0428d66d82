// SPDX-License-Identifier: MIT
// What leaks without giving a wrong answer: a descriptor of the archive left open, the text
// block of a failed query kept, a decoder pushed out of the pool and never closed, a map of the
// archive or of a probe left behind. Each is repeated in one process, which then has not one
// descriptor or mapping more, nor a byte more address space mapped, than before, and as much
// heap within what the C library's caches settle by.
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/broken_setups.h"
#include "tests/support/glibc_set_ups.h"
#include "tests/support/process.h"
#include "tests/support/sanitizers.h"

namespace {

TEST(Leaks, RepeatedFailuresAndDecodersLeaveNothingBehind) {
  if (std::string why = private_archive_unavailable(); !why.empty()) GTEST_SKIP() << why;
  // Sixteen codesets, more than the pool keeps decoders for.
  const std::vector<std::string> locales = {
      "aa_DJ.ISO-8859-1", "an_ES.ISO-8859-15", "ar_AE.ISO-8859-6",  "be_BY.CP1251",
      "bs_BA.ISO-8859-2", "cy_GB.ISO-8859-14", "el_GR.ISO-8859-7",  "he_IL.ISO-8859-8",
      "hy_AM.ARMSCII-8",  "ja_JP.EUC-JP",      "ka_GE.GEORGIAN-PS", "kk_KZ.PT154",
      "kk_KZ.RK1048",     "ko_KR.EUC-KR",      "ku_TR.ISO-8859-9",  "lg_UG.ISO-8859-10"};
  std::vector<std::string> archived = locales;
  archived.emplace_back("ru_RU.KOI8-R");
  const std::string archive = archive_of(archived);
  std::vector<std::string> argv = {REPEATED_FAILURES, "10"};
  argv.insert(argv.end(), locales.begin(), locales.end());
  // The refusals read the alias file each time: one of lines, and an empty one.
  for (const char *aliases : {"xx_yy xx_ZZ.UTF-8\\n  # indented\\nlone\\n", ""}) {
    SCOPED_TRACE(std::string("alias file: \"") + aliases + "\"");
    prepared p = made({"", "cp " + archive + " $S/locale-archive && aliases '" + aliases + "'", {}});
    auto r = run(p.in_set_up(argv), p.env);
    ASSERT_EQ(r.status, 0) << r.err;

    std::stringstream lines(r.out);
    std::vector<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
      size_t numbers = line.find_first_of("0123456789");
      ASSERT_NE(numbers, std::string::npos) << line;
      std::string what = line.substr(0, numbers - 1);
      std::stringstream figures(line.substr(numbers));
      size_t descriptors_before = 0;
      size_t descriptors_after = 0;
      size_t heap_before = 0;
      size_t heap_after = 0;
      size_t mapped_before = 0;
      size_t mapped_after = 0;
      size_t mappings_before = 0;
      size_t mappings_after = 0;
      figures >> descriptors_before >> descriptors_after >> heap_before >> heap_after >> mapped_before >>
          mapped_after >> mappings_before >> mappings_after;
      ASSERT_GT(mappings_before, 0U) << line;
      // Not one more: the C library may give memory back (glibc 2.43 unmaps 32 KiB here), but
      // what is left behind only adds.
      EXPECT_LE(descriptors_after, descriptors_before) << what;
      EXPECT_LE(mappings_after, mappings_before) << what;
      // The sanitizer's allocator maps room for itself as it goes, inside mappings it has.
      if (!address_sanitizer) {
        EXPECT_LE(mapped_after, mapped_before)
            << what << ": " << (mapped_after - mapped_before) / 1024 << " KiB more";
      }
      // One leaked decoder alone holds tens of KiB, a kept block hundreds of bytes for each of
      // the 160 failures; the C library's caches may still settle by a few hundred bytes.
      EXPECT_LE(heap_after, heap_before + 4096) << what << ": " << heap_after - heap_before << " bytes more";
      seen.push_back(what);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"refusals", "decoders", "failed queries"}));
  }
}

} // namespace
