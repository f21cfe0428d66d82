#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The cost of a whole listing against the C library's own `locale -k` over every category, in
# exactly the same environment for both (env -i), and against the floor (bench/floor.cpp: the
# same bytes by the shortest road the C library offers, checked to be the same bytes):
# instructions counted by callgrind (repeatable, whatever else the machine does) and the peak
# resident set (the least of 30 runs) in every case; wall clock by hyperfine in C.UTF-8 and
# de_DE.UTF-8, warm, in 10 rounds of the three programs, each round's ratio one of means; a
# ratio shows the median of the rounds and their range. /bin/true shows what starting a
# program alone costs. The same program built without the default hardening shows what the
# hardening costs in instructions.
# Usage: bench/run.sh [--update-readme] [--quick | --bytes] [build directory]
# It builds the programs in that folder first, by default build-bench, a folder of its own, so
# that it never reconfigures a developer's build. With --update-readme the table also replaces
# the benchmark block of bench/README.md; --quick (for CI, which checks only that the script runs) takes
# one round of few runs, whose figures mean little; --bytes only checks that the floor prints the
# listing's bytes in every case, as a build with the compiler flags of CXXFLAGS makes them.
set -euo pipefail
cd "$(dirname "$0")/.."
update_readme=false
bytes_only=false
rounds=10 warmup=50 runs=200 rss_runs=30
while [ $# -gt 0 ]; do
  case $1 in
  --update-readme) update_readme=true ;;
  --quick) rounds=1 warmup=2 runs=5 rss_runs=3 ;;
  --bytes) bytes_only=true ;;
  *) break ;;
  esac
  shift
done
build=${1:-build-bench}
tools=(valgrind hyperfine localedef bc)
$bytes_only && tools=(localedef)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "bench/run.sh needs $tool (Debian: apt-get install $tool)" >&2; exit 2; }
done
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target locale-items max_rss floor >/dev/null
program=$build/locale-items
# The same program without the default hardening, for what the hardening costs.
if ! $bytes_only; then
  cmake -S . -B "$build/unhardened" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DLOCALE_ITEMS_HARDEN=OFF >/dev/null
  cmake --build "$build/unhardened" --target locale-items >/dev/null
  unhardened=$build/unhardened/locale-items
fi
floor=$build/bench/floor
locales=$build/bench-locales
for name in de_DE ru_RU el_GR ja_JP; do
  [ -e "$locales/$name.UTF-8/LC_CTYPE" ] || { mkdir -p "$locales" && localedef -i "$name" -f UTF-8 "$locales/$name.UTF-8"; }
done
# For the bytes alone: the tests' locale of numbers at the ends of their range (groupings ended
# by -1), whose bytes differ where char is unsigned.
if $bytes_only && [ ! -e "$locales/xx_GR.UTF-8/LC_CTYPE" ]; then
  tests/compile_locale.sh tests/fixtures/xx_GR UTF-8 "$locales/xx_GR.UTF-8"
fi
peer=(/usr/bin/locale -k LC_CTYPE LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY LC_MESSAGES LC_PAPER LC_NAME
  LC_ADDRESS LC_TELEPHONE LC_MEASUREMENT LC_IDENTIFICATION)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The environments, one per case: env_NAME holds its entries.
base=(PATH=/usr/bin:/bin)
env_c_utf8=("${base[@]}" LC_ALL=C.UTF-8)
env_de=("${base[@]}" LC_ALL=de_DE.UTF-8 "LOCPATH=$locales")
env_ru=("${base[@]}" LC_ALL=ru_RU.UTF-8 "LOCPATH=$locales")
env_el=("${base[@]}" LC_ALL=el_GR.UTF-8 "LOCPATH=$locales")
env_ja=("${base[@]}" LC_ALL=ja_JP.UTF-8 "LOCPATH=$locales")
env_many=("${env_c_utf8[@]}")
for i in $(seq 1 1000); do env_many+=("UNRELATED_VARIABLE_$i=some value $i"); done
env_desktop=(HOME=/home/user USER=user LOGNAME=user SHELL=/bin/bash PATH=/usr/local/bin:/usr/bin:/bin
  TERM=xterm-256color DISPLAY=:0 XDG_RUNTIME_DIR=/run/user/1000 XDG_SESSION_TYPE=x11 XDG_CURRENT_DESKTOP=GNOME
  XDG_DATA_DIRS=/usr/share/gnome:/usr/local/share:/usr/share XDG_CONFIG_DIRS=/etc/xdg
  DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1000/bus LANG=de_DE.UTF-8 LANGUAGE=de_DE:de PWD=/home/user
  OLDPWD=/home/user/src EDITOR=vim PAGER=less LESS=-R COLORTERM=truecolor SSH_AUTH_SOCK=/run/user/1000/ssh
  DESKTOP_SESSION=gnome GDMSESSION=gnome "LOCPATH=$locales")
env_missing=("${base[@]}" LC_ALL=xx_YY.UTF-8)
# Refusals: de_DE.UTF-8 with its first category's file or its last's cut short, each in a
# folder of its own, and a missing locale with an alias file of one line of 16 MiB, which
# needs a mount namespace of its own (root).
for category in LC_CTYPE LC_IDENTIFICATION; do
  damaged=$build/bench-damaged/$category
  if [ ! -e "$damaged/de_DE.UTF-8" ]; then
    mkdir -p "$damaged" && cp -r "$locales/de_DE.UTF-8" "$damaged/" && truncate -s 100 "$damaged/de_DE.UTF-8/$category"
  fi
done
env_damaged_first=("${base[@]}" LC_ALL=de_DE.UTF-8 "LOCPATH=$build/bench-damaged/LC_CTYPE")
env_damaged_last=("${base[@]}" LC_ALL=de_DE.UTF-8 "LOCPATH=$build/bench-damaged/LC_IDENTIFICATION")
env_long_alias=("${base[@]}" LC_ALL=xx_YY.UTF-8)
cases=(c_utf8 de ru el ja many desktop missing damaged_first damaged_last)
if unshare --mount true 2>/dev/null; then
  cases+=(long_alias)
else
  echo "bench/run.sh: no mount namespace here (root only), so no row for a 16 MiB alias file" >&2
fi
declare -A label=([c_utf8]="C.UTF-8" [de]="de_DE.UTF-8" [ru]="ru_RU.UTF-8" [el]="el_GR.UTF-8"
  [ja]="ja_JP.UTF-8" [many]="C.UTF-8, 1000 variables" [desktop]="desktop, 25 variables"
  [missing]="missing locale" [damaged_first]="refused: LC_CTYPE damaged"
  [damaged_last]="refused: LC_IDENTIFICATION damaged" [long_alias]="refused: missing, alias file of 16 MiB")
refused=(missing damaged_first damaged_last long_alias)

alias_file=/usr/share/locale/locale.alias
long_alias_file=$build/bench-damaged/locale.alias
[ -e "$long_alias_file" ] || head -c 16M /dev/zero | tr '\0' x >"$long_alias_file"

# In the environment of case $1.
in_case() {
  local -n entries="env_$1"
  local c=$1
  shift
  if [ "$c" = long_alias ]; then
    # A release may ship no alias file: then its folder is a private one with a mount point.
    env -i "${entries[@]}" unshare --mount /bin/sh -c "{ [ -e $alias_file ] || { mount -t tmpfs tmpfs \
      $(dirname "$alias_file") && : >$alias_file; }; } && mount --bind $long_alias_file $alias_file && exec \"\$@\"" \
      sh "$@"
  else
    env -i "${entries[@]}" "$@"
  fi
}

# The floor prints nothing where the locale is refused.
same_bytes() {
  local c=$1
  [[ " ${refused[*]} " =~ " $c " ]] && return 0
  cmp -s <(in_case "$c" "$program" 2>/dev/null) <(in_case "$c" "$floor") && return 0
  echo "the floor does not print the listing's bytes for ${label[$c]}" >&2
  return 1
}

if $bytes_only; then
  env_edges=("${base[@]}" LC_ALL=xx_GR.UTF-8 "LOCPATH=$locales")
  label[edges]="xx_GR.UTF-8 (the tests' edges)"
  cases+=(edges)
  for c in "${cases[@]}"; do same_bytes "$c"; done
  echo "bench/run.sh: the floor prints the listing's bytes in all ${#cases[@]} cases"
  exit 0
fi

instructions() {
  local c=$1
  shift
  in_case "$c" valgrind --tool=callgrind --callgrind-out-file="$work/cg" "$@" 2>&1 >/dev/null |
    awk '/Collected/ {print $4}'
}

ratio() { printf '%.3f' "$(echo "$1 / $2" | bc -l)"; }

table=$work/table
{
  printf '| case | locale-items | locale -k | ratio | floor | to floor | resident | locale -k | ratio |\n'
  printf '|---|---:|---:|---:|---:|---:|---:|---:|---:|\n'
  for c in "${cases[@]}"; do
    ours=$(instructions "$c" "$program")
    theirs=$(instructions "$c" "${peer[@]}")
    floor_cell="-"
    to_floor="-"
    same_bytes "$c"
    if [[ ! " ${refused[*]} " =~ " $c " ]]; then
      floor_cell=$(instructions "$c" "$floor")
      to_floor=$(ratio "$ours" "$floor_cell")
    fi
    rss_ours=$(in_case "$c" "$build/bench/max_rss" "$rss_runs" "$program")
    rss_theirs=$(in_case "$c" "$build/bench/max_rss" "$rss_runs" "${peer[@]}")
    printf '| %s | %s | %s | %s | %s | %s | %s KiB | %s KiB | %s |\n' "${label[$c]}" "$ours" "$theirs" \
      "$(ratio "$ours" "$theirs")" "$floor_cell" "$to_floor" "$rss_ours" "$rss_theirs" "$(ratio "$rss_ours" "$rss_theirs")"
  done
  printf '\n| hardening | hardened | not hardened | cost |\n'
  printf '|---|---:|---:|---:|\n'
  for c in c_utf8 de; do
    hardened=$(instructions "$c" "$program")
    plain=$(instructions "$c" "$unhardened")
    printf '| %s | %s | %s | %s |\n' "${label[$c]}" "$hardened" "$plain" "$(ratio "$hardened" "$plain")"
  done
  printf '\n| wall clock | locale-items | locale -k | ratio | floor | floor to locale -k | start-up alone (true) |\n'
  printf '|---|---:|---:|---|---:|---|---:|\n'
  # The median of the values on standard input, and their range.
  median() { sort -n | awk '{v[NR] = $1} END {printf "%.3f (%.3f to %.3f)", (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2, v[1], v[NR]}'; }
  for c in c_utf8 de; do
    # /bin/true does nothing but start and end, as every program here must.
    commands=("$program" "${peer[*]}" "$floor" /bin/true)
    : >"$work/rounds"
    for round in $(seq 0 $((rounds - 1))); do
      # Each command goes first in turn, so that none has the warmer machine.
      order=("${commands[@]:round%4}" "${commands[@]:0:round%4}")
      in_case "$c" hyperfine -N --style none --warmup "$warmup" --runs "$runs" --export-csv "$work/hf.csv" "${order[@]}" \
        >/dev/null 2>"$work/hf.err" || { cat "$work/hf.err" >&2; exit 1; }
      mean() { awk -F, -v command="$1" '$1 == command {print $2 * 1000}' "$work/hf.csv"; }
      echo "$(mean "$program") $(mean "${peer[*]}") $(mean "$floor") $(mean /bin/true)" >>"$work/rounds"
    done
    column() { awk -v n="$1" '{print $n}' "$work/rounds" | median | cut -d' ' -f1; }
    printf '| %s | %s ms | %s ms | %s | %s ms | %s | %s ms |\n' "${label[$c]}" "$(column 1)" "$(column 2)" \
      "$(awk '{print $1 / $2}' "$work/rounds" | median)" "$(column 3)" "$(awk '{print $3 / $2}' "$work/rounds" | median)" \
      "$(column 4)"
  done
} >"$table"
cat "$table"

if $update_readme; then
  {
    sed -n '1,/^<!-- bench -->$/p' bench/README.md
    cat "$table"
    sed -n '/^<!-- \/bench -->$/,$p' bench/README.md
  } >"$work/readme"
  cp "$work/readme" bench/README.md
fi
