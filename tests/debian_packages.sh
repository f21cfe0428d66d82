# SPDX-License-Identifier: MIT
# Sourced by the scripts that fetch Debian's packages without changing what this machine has
# installed or the apt state it keeps.

# The Debian mirror that this machine's own apt sources name (deb822 or one-line form, the
# security archive left out), or nothing.
debian_mirror() {
  local mirror
  mirror=$( (cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '/^URIs:/ && /debian\/?$/ {print $2; exit}') || true)
  [ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $3 !~ /security/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
  printf '%s' "$mirror"
}

# Downloads PACKAGE... of Debian RELEASE for architecture ARCH from that mirror into DEST, under
# an apt configuration of its own in DEST/apt; apt's messages go to DEST/apt.log.
# Usage: download_debs DEST RELEASE ARCH PACKAGE...
download_debs() {
  local dest=$1 release=$2 arch=$3 mirror
  shift 3
  mirror=$(debian_mirror)
  [ -n "$mirror" ] || { echo "this machine has no Debian mirror in its apt sources" >"$dest/apt.log"; return 1; }
  mkdir -p "$dest/apt/lists/partial" "$dest/apt/cache/archives/partial" "$dest/apt/parts"
  echo "deb [arch=$arch signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $release main" \
    >"$dest/apt/sources.list"
  local apt=(apt-get -q -o "Dir::Etc::SourceList=$dest/apt/sources.list" -o "Dir::Etc::SourceParts=$dest/apt/parts"
    -o "Dir::State::Lists=$dest/apt/lists" -o "Dir::Cache=$dest/apt/cache" -o "APT::Architecture=$arch"
    -o "APT::Architectures::=$arch" -o "APT::Sandbox::User=root")
  "${apt[@]}" update >"$dest/apt.log" 2>&1 && (cd "$dest" && "${apt[@]}" download "$@") >>"$dest/apt.log" 2>&1
}
