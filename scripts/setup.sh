#!/usr/bin/env bash
# Installs what the build needs on Debian 12 and unpacks JUCE 8 into .cache/juce.
# Idempotent: packages already present and a JUCE tree already unpacked are left alone.
# With --sanitizers it also installs the clang toolchain the sanitizer builds use.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache="$root/.cache"

packages=(
  build-essential cmake ninja-build ccache pkg-config dpkg-dev
  libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev
  libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev libgl-dev
  zlib1g-dev libpng-dev libjpeg-dev libflac-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils lilv-utils
  sordi lv2-dev desktop-file-utils lintian
)
if [ "${1:-}" = --sanitizers ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

fail() {
  echo "setup: $*" >&2
  echo "setup: to build with a JUCE 8 tree you already have: TESSALINE_JUCE_DIR=/path/to/JUCE scripts/build.sh" >&2
  exit 1
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    fail "installing packages needs root or sudo, and this user has neither"
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -qq || fail "apt-get update failed: is a Debian mirror reachable?"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null \
    || fail "installing ${missing[*]} failed"
fi

if [ -n "${TESSALINE_JUCE_DIR:-}" ]; then
  [ -f "$TESSALINE_JUCE_DIR/CMakeLists.txt" ] || fail "TESSALINE_JUCE_DIR=$TESSALINE_JUCE_DIR holds no JUCE tree"
  echo "setup: using JUCE from $TESSALINE_JUCE_DIR"
  exit 0
fi
if compgen -G "$cache/juce/juce-8.0.*/CMakeLists.txt" >/dev/null; then
  exit 0
fi

# JUCE 8 is packaged by Debian 13 only: fetch its source package through a private apt
# configuration whose mirror is the one this machine already uses for Debian.
mirror=$(bash "$root/scripts/debian-mirror.sh")
[ -n "$mirror" ] || fail "no Debian mirror found in the apt configuration (set TESSALINE_DEBIAN_MIRROR to one)"

apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$cache/juce"
cat > "$apt_dir/sources.list" <<SRC
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror trixie main
SRC
apt_opts=(
  -o "Dir::Etc::sourcelist=$apt_dir/sources.list"
  -o "Dir::Etc::sourceparts=-"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir"
  -o "APT::Sandbox::User=root"
)
apt-get "${apt_opts[@]}" update -qq || fail "cannot read Debian 13's source index from $mirror"
# Any 8.0.x revision the mirror offers: a pinned one leaves the mirror when the next arrives.
juce_version=$(apt-cache "${apt_opts[@]}" showsrc juce 2>/dev/null | awk '$1 == "Version:" && $2 ~ /^8\.0\./ { print $2 }' | sort -V | tail -n 1)
[ -n "$juce_version" ] || fail "the mirror $mirror offers no JUCE 8.0 source package"
upstream=${juce_version%-*}
juce_dir="$cache/juce/juce-${upstream#*:}"
echo "setup: fetching the JUCE $juce_version source package"
(cd "$cache/juce" && apt-get "${apt_opts[@]}" source --download-only -qq "juce=$juce_version") \
  || fail "downloading the JUCE $juce_version source package failed"
rm -rf "$juce_dir.partial"
# apt has already checked the files against Debian's signed index; dpkg-source still checks
# their sizes and hashes against the .dsc (the uploader's own signature needs a keyring we skip).
if ! dpkg-source -x "$cache/juce/juce_${juce_version#*:}.dsc" "$juce_dir.partial" > "$cache/juce/unpack.log" 2>&1; then
  cat "$cache/juce/unpack.log" >&2
  fail "unpacking JUCE $juce_version failed"
fi
echo "$juce_version" > "$juce_dir.partial/.debian-version"
mv "$juce_dir.partial" "$juce_dir"
echo "setup: JUCE $juce_version unpacked in $juce_dir"
