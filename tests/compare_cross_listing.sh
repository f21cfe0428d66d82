#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The listing of a build for another architecture, run under qemu-user, against the native
# one: the same bytes on standard output and standard error, and the same status, in locales
# that show what depends on the machine (the signedness of char: groupings and single bytes;
# the width of a word: the 32-bit numbers). Only locales whose texts are decoded without iconv
# are compared: the cross C library comes without converter modules.
# Usage: tests/compare_cross_listing.sh NATIVE_PROGRAM CROSS_PROGRAM QEMU SYSROOT TEST_LOCALES
set -euo pipefail
native=$1 cross=$2 qemu=$3 sysroot=$4 locales=$5
mismatches=0
selections=(C C.UTF-8 de_DE.UTF-8 ja_JP.UTF-8 xx_GR.UTF-8 xx_XX.UTF-8 xx_YY.UTF-8)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Runs a program in the selection's locale; prints its status, keeps its output in $work.
run() { env -i "LOCPATH=$locales" "LC_ALL=$selection" "$@" >"$work/out" 2>"$work/err" && echo 0 || echo $?; }
for selection in "${selections[@]}"; do
  native_status=$(run "$native")
  native_out=$(od -An -c "$work/out"; cat "$work/err")
  cross_status=$(run "$qemu" -L "$sysroot" "$cross")
  cross_out=$(od -An -c "$work/out"; cat "$work/err")
  if [ "$native_status" != "$cross_status" ] || [ "$native_out" != "$cross_out" ]; then
    echo "mismatch in $selection: status $native_status against $cross_status"
    diff <(echo "$native_out") <(echo "$cross_out") | head -n 20 || true # diff says 1 for a difference
    mismatches=$((mismatches + 1))
  fi
done
echo "${#selections[@]} locales, $mismatches mismatches"
[ "$mismatches" -eq 0 ]
