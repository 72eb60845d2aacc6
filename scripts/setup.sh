#!/usr/bin/env bash
# Installs what the build needs on Debian 12 and unpacks JUCE 8 into .cache/juce.
# Idempotent: packages already present and a JUCE tree already unpacked are left alone.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache="$root/.cache"
juce_version="8.0.6+ds-2"
juce_dir="$cache/juce/juce-8.0.6+ds"

packages=(
  build-essential cmake ninja-build ccache pkg-config dpkg-dev
  libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev
  libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev libgl-dev
  zlib1g-dev libpng-dev libjpeg-dev libflac-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth lilv-utils
  clang-14 libclang-rt-14-dev
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ -n "${TESSALINE_JUCE_DIR:-}" ]; then
  echo "setup: using JUCE from $TESSALINE_JUCE_DIR"
  exit 0
fi
if [ -f "$juce_dir/CMakeLists.txt" ]; then
  exit 0
fi

# JUCE 8 is packaged by Debian 13 only: fetch its source package through a private apt
# configuration whose mirror is the one this machine already uses for Debian.
mirror=$(grep -hE '^\s*URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}' | grep -v security | head -n 1 || true)
if [ -z "$mirror" ]; then
  mirror=$(grep -hE '^\s*deb\s' /etc/apt/sources.list 2>/dev/null | awk '{print $2}' | grep -v security | head -n 1 || true)
fi
if [ -z "$mirror" ]; then
  echo "setup: no Debian mirror found in the apt configuration; set TESSALINE_JUCE_DIR to a JUCE 8 checkout" >&2
  exit 1
fi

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
echo "setup: fetching the JUCE $juce_version source package"
apt-get "${apt_opts[@]}" update -qq
(cd "$cache/juce" && apt-get "${apt_opts[@]}" source --download-only -qq "juce=$juce_version")
rm -rf "$juce_dir.partial"
# apt has already checked the files against Debian's signed index; dpkg-source still checks
# their sizes and hashes against the .dsc (the uploader's own signature needs a keyring we skip).
if ! dpkg-source -x "$cache/juce/juce_$juce_version.dsc" "$juce_dir.partial" > "$cache/juce/unpack.log" 2>&1; then
  cat "$cache/juce/unpack.log" >&2
  echo "setup: unpacking JUCE failed" >&2
  exit 1
fi
mv "$juce_dir.partial" "$juce_dir"
echo "setup: JUCE unpacked in $juce_dir"
