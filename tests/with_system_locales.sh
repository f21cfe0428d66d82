#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The test suite on a machine whose own locale folder is full, as developer machines and CI
# images often are, run twice in a mount namespace of its own so that the machine itself is
# not changed:
#   folders: /usr/lib/locale holds the machine's own locales and every locale of Debian's
#            locales-all, in the version of the native C library where the mirror serves it;
#   archive: /usr/lib/locale holds the machine's own locales and a locale archive listing
#            every locale the tests compile.
# No test may depend on which locales the machine has installed, so both runs must pass.
# Usage: tests/with_system_locales.sh BUILD_DIRECTORY   (as root; the suite must be built)
set -euo pipefail
build=$(cd "$1" && pwd)
system_folder=/usr/lib/locale
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

libc_version=$(dpkg-query -W -f='${Version}' "libc6:$(dpkg --print-architecture)")
(cd "$work" && { apt-get -q download "locales-all=$libc_version" || apt-get -q download locales-all; }) >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; echo "locales-all could not be downloaded"; exit 1; }
dpkg-deb -x "$work"/locales-all_*.deb "$work/unpacked"
folders=$work/unpacked$system_folder
cp -a "$system_folder/." "$folders/"
echo "folders: $(find "$folders" -mindepth 1 -maxdepth 1 | wc -l) locales from $(basename "$work"/locales-all_*.deb) and the machine's own"

archive=$work/archive
mkdir -p "$archive"
cp -a "$system_folder/." "$archive/"

# Runs `$@` with `$1` mounted over the system folder.
with_folder() {
  local folder=$1
  shift
  unshare --mount /bin/sh -c 'mount --bind "$0" '"$system_folder"' && exec "$@"' "$folder" "$@"
}
with_folder "$archive" /usr/bin/localedef --add-to-archive --replace "$build"/tests/locales/*
echo "archive: $(with_folder "$archive" /usr/bin/localedef --list-archive | wc -l) locales listed"

status=0
echo "== The suite with the system's locale folders full"
with_folder "$folders" ctest --test-dir "$build" --output-on-failure -j "$(nproc)" || status=1
echo "== The suite with the system's locale archive full"
with_folder "$archive" ctest --test-dir "$build" --output-on-failure -j "$(nproc)" || status=1
exit $status
