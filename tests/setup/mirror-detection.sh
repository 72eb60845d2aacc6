#!/usr/bin/env bash
# The set-up finds the Debian mirror in sample apt configurations as apt itself reads them.
set -euo pipefail
detect=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)/debian-mirror.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect NAME EXPECTED: runs the detection on $work/NAME (sources.list and sources.list.d/).
expect() {
  local dir="$work/$1"
  mkdir -p "$dir/sources.list.d" "$dir/lists"
  touch "$dir/sources.list"
  local found
  found=$(TESSALINE_DEBIAN_MIRROR= TESSALINE_DEBIAN_CODENAME=bookworm "$detect" \
            -o "Dir::Etc::sourcelist=$dir/sources.list" -o "Dir::Etc::sourceparts=$dir/sources.list.d" \
            -o "Dir::State::Lists=$dir/lists" || true)
  if [ "$found" = "$2" ]; then
    echo "ok: $1"
  else
    echo "FAILED: $1: expected '$2', found '$found'"
    failures=$((failures + 1))
  fi
}

mkdir -p "$work/deb822/sources.list.d"
cat > "$work/deb822/sources.list.d/aaa-thirdparty.sources" <<'SRC'
Types: deb
URIs: https://packages.vendor.example/apt
Suites: stable
Components: main
SRC
cat > "$work/deb822/sources.list.d/debian.sources" <<'SRC'
Types: deb
URIs: http://mirror.one.example/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://mirror.one.example/debian-security
Suites: bookworm-security
Components: main
SRC
expect deb822 "http://mirror.one.example/debian/"

mkdir -p "$work/one-line"
cat > "$work/one-line/sources.list" <<'SRC'
# the machine's own mirror, with options
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://mirror.two.example/debian bookworm main non-free-firmware
deb http://security.two.example/debian-security bookworm-security main
SRC
expect one-line "http://mirror.two.example/debian/"

mkdir -p "$work/third-party-first/sources.list.d"
cat > "$work/third-party-first/sources.list" <<'SRC'
deb [signed-by=/etc/apt/keyrings/vendor.gpg] https://download.vendor.example/linux/debian bookworm stable
deb https://repo.other.example/apt nodistro main
deb http://mirror.three.example/debian/ bookworm main
SRC
expect third-party-first "http://mirror.three.example/debian/"

expect empty ""

override=$(TESSALINE_DEBIAN_MIRROR=http://chosen.example/debian/ "$detect")
[ "$override" = "http://chosen.example/debian/" ] && echo "ok: override" || { echo "FAILED: override"; failures=$((failures + 1)); }

exit "$failures"
