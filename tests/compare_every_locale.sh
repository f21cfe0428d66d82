#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A release check, not for CI: compiles every locale of glibc's SUPPORTED list and compares
# every item of each, as the platform gives it and as the listing prints it, with what
# `locale -k` prints, decoded by iconv(1). Prints one line per mismatch and a summary, and
# fails when there is a mismatch.
# Usage: tests/compare_every_locale.sh [build directory]   (builds the tests there first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target program_test >/dev/null
locales=$build/every-locale
list=$locales/list.txt
mkdir -p "$locales"

# Every locale of SUPPORTED as "source charmap name", by the rules the test build uses.
cmake -P tests/locales.cmake >"$locales/sources.txt"
awk '{ print $3 }' "$locales/sources.txt" >"$list"
echo "compiling $(wc -l <"$list") locales into $locales" >&2
while read -r source charmap selected; do
  [ -e "$locales/$selected/LC_CTYPE" ] || echo "$source $charmap $locales/$selected"
done <"$locales/sources.txt" |
  xargs -r -P "$(nproc)" -n 3 tests/compile_locale.sh || echo "some locales did not compile: their items show as mismatches" >&2

EVERY_CHARSET_LIST=$list EVERY_CHARSET_LOCALES=$locales \
  "$build/tests/program_test" --gtest_filter='EveryCharset.*' --gtest_brief=1 |
  grep -E '^(mismatch |[0-9]+ locales, )'
