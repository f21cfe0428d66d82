#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The differential check on the current Debian's glibc: its libc6, libc-bin and locales
# packages, downloaded under a private apt configuration (the machine's own sources and lists
# stay as they are) from the Debian mirror that the machine already uses, and unpacked. A
# locale of each charset family and the fixtures, compiled by that glibc's localedef, are
# compared item by item, as the platform gives them and as the listing prints them, with that
# glibc's own locale -k. Where the mirror does not serve the release, it says so and skips.
# Usage: tests/compare_newer_glibc.sh BUILD_DIRECTORY [RELEASE]   (RELEASE: trixie by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1 release=${2:-trixie}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
selections=(C.UTF-8 de_DE.UTF-8 ja_JP.UTF-8 fr_FR.ISO-8859-1 ru_RU.KOI8-R ja_JP.EUC-JP zh_CN.GB18030
  yi_US.CP1255 th_TH.TIS-620 vi_VN.CP1258 xx_GR.UTF-8 xx_XX.UTF-8 xx_VN.CP1258)

mirror=$( (cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '/^URIs:/ && /debian\/?$/ {print $2; exit}') || true)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $3 !~ /security/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
if [ -z "$mirror" ]; then
  echo "skipped: this machine has no Debian mirror in its apt sources"
  exit 0
fi
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts" "$work/debs"
echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $release main" >"$work/apt/sources.list"
apt=(apt-get -q -o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/parts"
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o "APT::Architectures::=$(dpkg --print-architecture)"
  -o "APT::Sandbox::User=root")
if ! "${apt[@]}" update >"$work/apt.log" 2>&1 || ! (cd "$work/debs" && "${apt[@]}" download libc6 libc-bin locales >>"$work/apt.log" 2>&1); then
  echo "skipped: the mirror does not serve $release's glibc:"
  tail -n 3 "$work/apt.log"
  exit 0
fi
root=$work/root
for deb in "$work"/debs/*.deb; do dpkg-deb -x "$deb" "$root"; done
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libs=$root/usr/lib/$multiarch
loader=$(find "$root/usr/lib64" "$libs" -maxdepth 1 -name 'ld-linux*.so*' 2>/dev/null | head -n 1)
version=$("$loader" --library-path "$libs" "$root/usr/bin/locale" --version | head -n 1)
echo "glibc: $version"

cmake --build "$build" -j "$(nproc)" --target program_test >/dev/null
locales=$work/locales
mkdir -p "$locales"
for selection in "${selections[@]}"; do
  source=${selection%%.*}
  [ -e "tests/fixtures/$source" ] && source=$PWD/tests/fixtures/$source
  I18NPATH=$root/usr/share/i18n "$loader" --library-path "$libs" "$root/usr/bin/localedef" -c -i "$source" \
    -f "${selection#*.}" "$locales/$selection" >/dev/null 2>&1 || [ $? -le 1 ]
done
printf '%s\n' "${selections[@]}" >"$work/list"
EVERY_CHARSET_LIST=$work/list EVERY_CHARSET_LOCALES=$locales TEST_C_LIBRARY_ROOT=$root \
  TEST_C_LIBRARY_LOADER=$loader TEST_C_LIBRARY_LIBS=$libs \
  "$build/tests/program_test" --gtest_filter='EveryCharset.*' --gtest_brief=1 |
  grep -E '^(mismatch |[0-9]+ locales, |\[  (PASSED|FAILED) )'
