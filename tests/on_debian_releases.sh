#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The project as a new user on another Debian release meets it: in a minbase chroot of that
# release, made by debootstrap from the Debian mirror that this machine's apt sources name,
# the README's set-up packages, then the README's test command from a clean clone, then the
# Debian package built with its tests from another clean clone. The chroots are kept in a
# cache folder outside the clone, and made again when one is missing or broken. Each runs in a
# mount namespace of its own, so nothing stays mounted. Prints each stage's time.
# Usage: tests/on_debian_releases.sh RELEASE...   (as root; RELEASE: bullseye, trixie, testing)
#   LOCALE_ITEMS_RELEASES_CACHE: the cache folder (/var/cache/locale-items/releases by default)
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/debian_packages.sh
cache=${LOCALE_ITEMS_RELEASES_CACHE:-/var/cache/locale-items/releases}
source_tree=$PWD
mirror=$(debian_mirror)
[ -n "$mirror" ] || { echo "this machine has no Debian mirror in its apt sources" >&2; exit 1; }
# The README's set-up packages, and what the package build needs beside them. Recommends are
# left out, so that a package the README forgets cannot come in through another's.
# Each is marked in the README by a comment: the packages are the first two words in
# backticks of the paragraph after theirs, the test command the fenced block after its.
readme_packages=$(awk '/^<!-- set-up packages:/ {on = 1; next} on && /^$/ {exit} on' README.md | tr '\n' ' ' |
  grep -o '`[^`]*`' | head -n 2 | tr -d '`' | tr '\n' ' ')
[ -n "$readme_packages" ] || { echo "the README's set-up packages were not found" >&2; exit 1; }
read -r -a packages <<<"$readme_packages build-essential dpkg-dev debhelper"
test_command=$(awk '/^<!-- test command:/ {on = 1; next} on && /^```$/ {exit} on && !/^```/' README.md)
[ -n "$test_command" ] || { echo "the README's test command was not found" >&2; exit 1; }

seconds() { date +%s; }

# Makes the chroot of release $1 in $2 unless a whole one is there: debootstrap, then the
# packages. The stamp is written last, so a run cut short leaves a chroot that is made again.
# It is called in a condition, where `set -e` does not hold, so each step says its failure.
make_chroot() {
  local release=$1 root=$2 script=()
  if [ -e "$root/.locale-items-ready" ] && chroot "$root" /bin/true 2>/dev/null; then
    in_chroot "$root" apt-get -q update && in_chroot "$root" apt-get -q install -y --no-install-recommends "${packages[@]}"
    return
  fi
  rm -rf "$root" && mkdir -p "$root" || return
  # Debian 12's debootstrap knows testing only by the name of unstable's script.
  [ "$release" != testing ] || script=(/usr/share/debootstrap/scripts/sid)
  debootstrap --variant=minbase "$release" "$root" "$mirror" "${script[@]}" || return
  # The mirror's testing may be served after its Release file's Valid-Until.
  echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99locale-items-valid-until" &&
    in_chroot "$root" apt-get -q update &&
    in_chroot "$root" apt-get -q install -y --no-install-recommends "${packages[@]}" &&
    in_chroot "$root" apt-get clean &&
    touch "$root/.locale-items-ready"
}

# Runs `$@` chrooted into $1, with proc, sys and dev, in a mount namespace of its own. The root
# is bound onto itself first, so that the tests' own mount namespaces work inside it.
in_chroot() {
  local root=$1
  shift
  unshare --mount --propagation private /bin/sh -ec '
    root=$0
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --rbind /dev "$root/dev"
    exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
      DEBIAN_FRONTEND=noninteractive "$@"' "$root" "$@"
}

# Fails with the log's last lines when `$@` fails or its build warned.
stage() {
  local what=$1 log=$2
  shift 2
  if ! "$@" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$release: $what failed ($log)"
    return 1
  fi
  if grep -q 'warning:' "$log"; then
    grep -B 2 -A 6 'warning:' "$log" | head -n 60
    echo "$release: $what built with warnings ($log)"
    return 1
  fi
}

failed=()
for release in "$@"; do
  root=$cache/$release
  mkdir -p "$cache"
  start=$(seconds)
  if ! make_chroot "$release" "$root" >"$cache/$release-chroot.log" 2>&1; then
    tail -n 30 "$cache/$release-chroot.log"
    echo "$release: the chroot could not be made ($cache/$release-chroot.log)"
    failed+=("$release")
    continue
  fi
  made=$(seconds)
  # Clones in a folder that every user can search: some tests run as an unprivileged user.
  rm -rf "$root/srv/locale-items"
  mkdir -p -m 755 "$root/srv/locale-items"
  git clone --quiet "$source_tree" "$root/srv/locale-items/tests"
  git clone --quiet "$source_tree" "$root/srv/locale-items/package/locale-items"
  echo "$release: $(in_chroot "$root" sh -c 'ldd --version | head -n 1; g++ --version | head -n 1; cmake --version | head -n 1' | tr '\n' ';')"
  if ! stage "the README's test command" "$cache/$release-tests.log" \
    in_chroot "$root" /bin/sh -ec "cd /srv/locale-items/tests && $test_command"; then
    failed+=("$release")
    continue
  fi
  grep -E '^[0-9]+% tests passed' "$cache/$release-tests.log" | sed "s/^/$release: /"
  tested=$(seconds)
  if ! stage "the package build" "$cache/$release-package.log" \
    in_chroot "$root" /bin/sh -ec 'cd /srv/locale-items/package/locale-items && dpkg-buildpackage -us -uc -b'; then
    failed+=("$release")
    continue
  fi
  echo "$release: package $(cd "$root/srv/locale-items/package" && ls locale-items_*.deb)"
  rm -rf "$root/srv/locale-items"
  echo "$release: chroot $((made - start)) s, the README's tests $((tested - made)) s, package $(($(seconds) - tested)) s"
done
[ ${#failed[@]} -eq 0 ] || { echo "failed: ${failed[*]}"; exit 1; }
