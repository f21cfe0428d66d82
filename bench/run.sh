#!/usr/bin/env bash
# The cost of a whole listing against the C library's own `locale -k` over every category, for
# the same locale and the same environment: instructions counted by callgrind (repeatable,
# whatever else the machine does), the peak resident set (the least of 30 runs) and the peak
# of all memory mapped (massif over pages, code and data files included).
# Usage: bench/run.sh [build directory]   (builds the program there first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target locale-items max_rss >/dev/null
program=$build/locale-items
locales=$build/bench-locales
[ -e "$locales/de_DE.UTF-8/LC_CTYPE" ] || { mkdir -p "$locales" && localedef -i de_DE -f UTF-8 "$locales/de_DE.UTF-8"; }
categories="LC_CTYPE LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY LC_MESSAGES LC_PAPER LC_NAME LC_ADDRESS
LC_TELEPHONE LC_MEASUREMENT LC_IDENTIFICATION"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Both commands run with exactly the environment in env_of.
instructions() {
  env -i "${env_of[@]}" valgrind --tool=callgrind --callgrind-out-file="$work/cg" "$@" 2>&1 >/dev/null |
    awk '/Collected/ {print $4}'
}

resident_kib() {
  env -i "${env_of[@]}" "$build/max_rss" 30 "$@"
}

mapped_kib() {
  env -i "${env_of[@]}" valgrind --tool=massif --pages-as-heap=yes --massif-out-file="$work/ms" "$@" >/dev/null 2>&1
  awk -F= '/mem_heap_B/ {if ($2 > max) max = $2} END {print int(max / 1024)}' "$work/ms"
}

printf '%-13s %-8s %14s %14s %7s\n' locale measure locale-items 'locale -k' ratio
for selection in "C.UTF-8" "de_DE.UTF-8"; do
  env_of=(PATH=/usr/bin:/bin "LC_ALL=$selection")
  [ "$selection" = C.UTF-8 ] || env_of+=("LOCPATH=$locales")
  ours=$(instructions "$program")
  # shellcheck disable=SC2086
  theirs=$(instructions /usr/bin/locale -k $categories)
  printf '%-13s %-8s %14s %14s %7.3f\n' "$selection" instr "$ours" "$theirs" "$(echo "$ours / $theirs" | bc -l)"
  for measure in resident mapped; do
    ours=$("${measure}_kib" "$program")
    # shellcheck disable=SC2086
    theirs=$("${measure}_kib" /usr/bin/locale -k $categories)
    printf '%-13s %-8s %10s KiB %10s KiB %7.3f\n' "$selection" "$measure" "$ours" "$theirs" "$(echo "$ours / $theirs" | bc -l)"
  done
done
