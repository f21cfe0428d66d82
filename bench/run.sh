#!/usr/bin/env bash
# The cost of a whole listing against the C library's own `locale -k` over every category, in
# exactly the same environment for both (env -i), and against the floor (bench/floor.cpp: the
# same bytes by the shortest road the C library offers, checked to be the same bytes):
# instructions counted by callgrind (repeatable, whatever else the machine does) and the peak
# resident set (the least of 30 runs) in every case; wall clock by hyperfine in C.UTF-8 and
# de_DE.UTF-8, as rounds of the two commands taken in turn, warm.
# Usage: bench/run.sh [--update-readme] [build directory]   (builds the programs there first)
# With --update-readme the table also replaces the README's benchmark block.
set -euo pipefail
cd "$(dirname "$0")/.."
update_readme=false
if [ "${1:-}" = --update-readme ]; then
  update_readme=true
  shift
fi
build=${1:-build}
for tool in valgrind hyperfine localedef bc; do
  command -v "$tool" >/dev/null || { echo "bench/run.sh needs $tool (Debian: apt-get install $tool)" >&2; exit 2; }
done
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target locale-items max_rss floor >/dev/null
program=$build/locale-items
floor=$build/floor
locales=$build/bench-locales
for name in de_DE ru_RU el_GR ja_JP; do
  [ -e "$locales/$name.UTF-8/LC_CTYPE" ] || { mkdir -p "$locales" && localedef -i "$name" -f UTF-8 "$locales/$name.UTF-8"; }
done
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
cases=(c_utf8 de ru el ja many desktop missing)
declare -A label=([c_utf8]="C.UTF-8" [de]="de_DE.UTF-8" [ru]="ru_RU.UTF-8" [el]="el_GR.UTF-8"
  [ja]="ja_JP.UTF-8" [many]="C.UTF-8, 1000 variables" [desktop]="desktop, 25 variables"
  [missing]="missing locale")

# In the environment of case $1.
in_case() {
  local -n entries="env_$1"
  shift
  env -i "${entries[@]}" "$@"
}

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
    # The floor prints nothing where the locale is missing.
    if [ "$c" != missing ]; then
      if ! cmp -s <(in_case "$c" "$program" 2>/dev/null) <(in_case "$c" "$floor"); then
        echo "the floor does not print the listing's bytes for ${label[$c]}" >&2
        exit 1
      fi
      floor_cell=$(instructions "$c" "$floor")
      to_floor=$(ratio "$ours" "$floor_cell")
    fi
    rss_ours=$(in_case "$c" "$build/max_rss" 30 "$program")
    rss_theirs=$(in_case "$c" "$build/max_rss" 30 "${peer[@]}")
    printf '| %s | %s | %s | %s | %s | %s | %s KiB | %s KiB | %s |\n' "${label[$c]}" "$ours" "$theirs" \
      "$(ratio "$ours" "$theirs")" "$floor_cell" "$to_floor" "$rss_ours" "$rss_theirs" "$(ratio "$rss_ours" "$rss_theirs")"
  done
  printf '\n| wall clock | locale-items | locale -k | ratio of means, median of 10 rounds (least to most) |\n'
  printf '|---|---:|---:|---|\n'
  for c in c_utf8 de; do
    ratios=()
    ours_ms=()
    theirs_ms=()
    for round in $(seq 1 10); do
      in_case "$c" hyperfine -N --warmup 50 --runs 200 --export-csv "$work/hf.csv" "$program" "${peer[*]}" >/dev/null
      mean_ours=$(awk -F, 'NR == 2 {print $2}' "$work/hf.csv")
      mean_theirs=$(awk -F, 'NR == 3 {print $2}' "$work/hf.csv")
      ours_ms+=("$mean_ours")
      theirs_ms+=("$mean_theirs")
      ratios+=("$(ratio "$mean_ours" "$mean_theirs")")
    done
    sorted=$(printf '%s\n' "${ratios[@]}" | sort -n)
    median=$(echo "$sorted" | sed -n 5,6p | awk '{s += $1} END {printf "%.3f", s / 2}')
    ms() { printf '%s\n' "$@" | sort -n | sed -n 5,6p | awk '{s += $1} END {printf "%.3f ms", s / 2 * 1000}'; }
    printf '| %s | %s | %s | %s (%s to %s) |\n' "${label[$c]}" "$(ms "${ours_ms[@]}")" "$(ms "${theirs_ms[@]}")" \
      "$median" "$(echo "$sorted" | head -1)" "$(echo "$sorted" | tail -1)"
  done
} >"$table"
cat "$table"

if $update_readme; then
  {
    sed -n '1,/^<!-- bench -->$/p' README.md
    cat "$table"
    sed -n '/^<!-- \/bench -->$/,$p' README.md
  } >"$work/readme"
  cp "$work/readme" README.md
fi
