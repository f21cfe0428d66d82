#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program cross-built for other architectures, as a release builds it (the man page
# included), and its listing run under qemu-user with that architecture's own C library and
# converter modules against the native listing: the same bytes
# on standard output and standard error and the same status, in a locale of each charset
# family, the fixtures and a missing locale. A big-endian architecture reads locales compiled
# for its byte order (localedef --big-endian). A locale whose converter the target lacks is
# left out, and said so. Each architecture's libc6, of this machine's Debian release in
# whatever version the mirror serves, is unpacked into a root of its own for qemu-user: a
# multiarch install would have to match the native C library's version exactly.
# Usage: tests/compare_architectures.sh NATIVE_PROGRAM TEST_LOCALES ARCH...
#   ARCH: a Debian architecture, one of s390x i386 armhf arm64.
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/debian_packages.sh
native=$1 locales=$2
shift 2
selections=(C POSIX C.UTF-8 de_DE.UTF-8 ja_JP.UTF-8 fr_FR.ISO-8859-1 ru_RU.KOI8-R ja_JP.EUC-JP zh_CN.GB18030
  yi_US.CP1255 th_TH.TIS-620 xx_GR.UTF-8 xx_XX.UTF-8 xx_VN.CP1258 xx_YY.UTF-8)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
compared_architectures=0
release=$(. /etc/os-release && echo "$VERSION_CODENAME")

# Runs a program in the selection's locale; prints its status, keeps its output in $work.
run() {
  local folder=$1
  shift
  env -i "LOCPATH=$folder" "LC_ALL=$selection" "$@" >"$work/out" 2>"$work/err" && echo 0 || echo $?
}

# The selections compiled for a big-endian machine, into $1; a name with no source (the
# missing locale, C, POSIX) is left as it is.
compile_big_endian() {
  local selection source
  for selection in "${selections[@]}"; do
    source=${selection%%.*}
    [ "$source" = "$selection" ] && continue
    [ -e "tests/fixtures/$source" ] && source=tests/fixtures/$source
    [ -e "$source" ] || [ -e "/usr/share/i18n/locales/$source" ] || continue
    localedef --big-endian -c -i "$source" -f "${selection#*.}" "$1/$selection" >/dev/null 2>&1 || [ $? -le 1 ]
  done
}

for arch in "$@"; do
  case $arch in
  s390x) triple=s390x-linux-gnu multiarch=s390x-linux-gnu qemu=qemu-s390x processor=s390x ;;
  i386) triple=i686-linux-gnu multiarch=i386-linux-gnu qemu=qemu-i386 processor=i686 ;;
  armhf) triple=arm-linux-gnueabihf multiarch=arm-linux-gnueabihf qemu=qemu-arm processor=armv7l ;;
  arm64) triple=aarch64-linux-gnu multiarch=aarch64-linux-gnu qemu=qemu-aarch64 processor=aarch64 ;;
  *) echo "unknown architecture $arch" >&2; exit 2 ;;
  esac
  root=$work/$arch-root
  mkdir -p "$root"
  # The mirror may not serve every architecture's libc6 of every release: that architecture is
  # left out, and said so; the stage fails only if none is compared.
  if ! download_debs "$root" "$release" "$arch" libc6; then
    tail -n 3 "$root/apt.log"
    echo "$arch: left out, as the mirror does not serve libc6 of $release for it"
    continue
  fi
  compared_architectures=$((compared_architectures + 1))
  dpkg-deb -x "$root"/libc6_*.deb "$root"
  # From Debian 13 on, libc6 puts the dynamic loader under /usr/lib alone; qemu-user looks for
  # it where the program names it, under /lib, as a merged /usr would show it.
  for folder in lib lib64; do
    [ -e "$root/$folder" ] || [ ! -d "$root/usr/$folder" ] || ln -s "usr/$folder" "$root/$folder"
  done
  build=build-ci-$arch
  CXX=$triple-g++ cmake -S . -B "$build" -DBUILD_TESTING=OFF -DCMAKE_SYSTEM_NAME=Linux \
    -DCMAKE_SYSTEM_PROCESSOR=$processor -DLOCALE_ITEMS_WERROR=ON >/dev/null
  cmake --build "$build" -j "$(nproc)" >/dev/null
  cmake --install "$build" --prefix "$PWD/$build/installed" >/dev/null
  test -s "$build/installed/share/man/man1/locale-items.1"
  cross_locales=$locales
  if "$triple-g++" -dM -E -x c++ /dev/null | grep -q '__BYTE_ORDER__ __ORDER_BIG_ENDIAN__'; then
    cross_locales=$work/$arch-locales
    mkdir -p "$cross_locales"
    compile_big_endian "$cross_locales"
  fi
  mismatches=0 compared=0 left_out=()
  for selection in "${selections[@]}"; do
    codeset=${selection#*.}
    if [ "$codeset" != "$selection" ] && [ "$codeset" != UTF-8 ] &&
      ! ls "$root"/usr/lib/$multiarch/gconv/gconv-modules* >/dev/null 2>&1; then
      left_out+=("$selection (no converter modules in $arch's /usr/lib/$multiarch/gconv)")
      continue
    fi
    native_status=$(run "$locales" "$native")
    native_out=$(od -An -c "$work/out"; cat "$work/err")
    cross_status=$(run "$cross_locales" "$qemu" -L "$root" "$build/locale-items")
    cross_out=$(od -An -c "$work/out"; cat "$work/err")
    compared=$((compared + 1))
    if [ "$native_status" != "$cross_status" ] || [ "$native_out" != "$cross_out" ]; then
      echo "$arch: mismatch in $selection: status $native_status against $cross_status"
      diff <(echo "$native_out") <(echo "$cross_out") | head -n 20 || true # diff says 1 for a difference
      mismatches=$((mismatches + 1))
    fi
  done
  echo "$arch: $compared locales compared, $mismatches mismatches, ${#left_out[@]} left out"
  for l in "${left_out[@]}"; do echo "$arch: left out $l"; done
  [ "$mismatches" -eq 0 ] || failed=1
done
[ "$compared_architectures" -gt 0 ] || { echo "no architecture could be compared"; failed=1; }
exit "$failed"
