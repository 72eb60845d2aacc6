#!/usr/bin/env bash
# The Debian package and the tarball CPack makes: lintian finds no error in the .deb, which names
# its run-time dependencies and installs under /usr; the tarball's own install.sh installs it for
# a user.   Usage: package.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

(cd "$build" && cpack --config CPackConfig.cmake -B "$work/packages" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work/packages/"*.deb)
tarball=$(ls "$work/packages/"*.tar.gz)

depends=$(dpkg-deb -f "$deb" Depends)
for wanted in libc6 libstdc++6 libasound2 sensible-utils; do
  grep -q "$wanted" <<<"$depends" || fail "the package does not depend on $wanted ($depends)"
done
dpkg-deb -c "$deb" > "$work/contents"
grep -q ' ./usr/lib/lv2/Tessaline.lv2/presets.ttl$' "$work/contents" || fail "no LV2 bundle under /usr/lib/lv2"
grep -q ' ./usr/lib/vst3/Tessaline.vst3/' "$work/contents" || fail "no VST3 bundle under /usr/lib/vst3"

if command -v lintian >/dev/null; then
  errors=$(lintian "$deb" 2>/dev/null | grep '^E:' || true)
  [ -z "$errors" ] || { echo "$errors"; fail "lintian reports errors"; }
else
  fail "lintian (Debian's package checker) is missing"
fi

tar xzf "$tarball" -C "$work"
folder=$(find "$work" -maxdepth 1 -type d -name 'tessaline-*')
[ -x "$folder/install.sh" ] && [ -x "$folder/uninstall.sh" ] || fail "the tarball carries no install.sh and uninstall.sh"
HOME="$work/home" XDG_DATA_HOME= bash "$folder/install.sh" >/dev/null || fail "the tarball's install.sh failed"
[ -e "$work/home/.lv2/Tessaline.lv2/presets.ttl" ] || fail "the tarball's install.sh installed no LV2 bundle"
HOME="$work/home" XDG_DATA_HOME= bash "$folder/uninstall.sh" >/dev/null || fail "the tarball's uninstall.sh failed"
[ -z "$(find "$work/home" -mindepth 1)" ] || fail "the tarball's uninstall left files behind"

finish "Debian package and tarball"
