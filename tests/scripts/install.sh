#!/usr/bin/env bash
# What `cmake --install` puts under a prefix, and the user install and uninstall of that tree in
# a home folder of the test's own.   Usage: install.sh BUILD_FOLDER
set -euo pipefail
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)
build=$(cd "$1" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

presets=(
  "Still Water" "Tidal Sweep" "Rain on Glass" "Deep Current" "Hypnotic Pulse"
  "Riptide" "Surface Shimmer" "Whirlpool" "Frozen Lake" "Monsoon"
)

# --- The installed tree --------------------------------------------------------------------
tree="$work/prefix"
cmake --install "$build" --prefix "$tree" >/dev/null
expected=(
  "lib/vst3/Tessaline.vst3/Contents/$(uname -m)-linux/Tessaline.so"
  lib/lv2/Tessaline.lv2/manifest.ttl lib/lv2/Tessaline.lv2/dsp.ttl lib/lv2/Tessaline.lv2/presets.ttl
  bin/tessaline bin/tessaline-render
  share/applications/tessaline.desktop share/icons/hicolor/256x256/apps/tessaline.png
  share/doc/tessaline/copyright
)
for name in "${presets[@]}"; do expected+=("share/vst3/presets/Korvane Records/Tessaline/$name.vstpreset"); done
for path in "${expected[@]}"; do
  [ -e "$tree/$path" ] || fail "cmake --install wrote no $path"
done
[ -x "$tree/bin/tessaline" ] || fail "bin/tessaline is not executable"
[ -z "$(find "$tree" -name '*.installing' -o -name written)" ] || fail "stray files in the tree"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$tree/share/applications/tessaline.desktop" || fail "the desktop entry is not valid"
fi

# The bundle's Turtle against the LV2 schemas, and the presets as lilv lists them. Two kinds of
# statement JUCE writes are left as hosts read them, though the schemas do not say so: switch and
# list hints (lv2:portProperty) on parameters, and the maker and release (doap) on the plug-in.
# The vocabularies come from Debian's lv2-dev alone: other plug-ins' bundles on the machine have faults of their own.
if command -v sord_validate >/dev/null && dpkg -L lv2-dev >/dev/null 2>&1; then
  mapfile -t vocabularies < <(dpkg -L lv2-dev | grep '\.ttl$')
  sord_validate "${vocabularies[@]}" "$tree"/lib/lv2/Tessaline.lv2/*.ttl > "$work/validate" 2>&1 || true
  faults=$(grep -E '^(error|warning)' "$work/validate" \
             | grep -vF -e 'Subject not in domain <http://lv2plug.in/ns/lv2core#Port>' \
                        -e 'Subject not in domain <http://usefulinc.com/ns/doap#Project>' || true)
  if [ -n "$faults" ]; then
    echo "$faults"
    fail "sord_validate finds faults in the bundle"
  fi
else
  fail "sord_validate or the LV2 schemas (Debian's sordi and lv2-dev) are missing"
fi
listed=$(LV2_PATH="$tree/lib/lv2" lv2info urn:korvane-records:tessaline | sed -n '/Presets:/,$p')
for name in "${presets[@]}"; do
  grep -qF "$name" <<<"$listed" || fail "lv2info lists no preset \"$name\""
done
if grep -qE '^\s+Tessaline$' <<<"$listed"; then fail "the program preset \"Tessaline\" is still listed"; fi

# --- The user install ----------------------------------------------------------------------
home="$work/home"
own_presets="$home/.vst3/presets/Korvane Records/Tessaline"
mkdir -p "$own_presets" "$home/.lv2/Other.lv2" "$home/.local/bin"
echo mine > "$own_presets/Mine.vstpreset"
echo other > "$home/.lv2/Other.lv2/manifest.ttl"
echo other > "$home/.local/bin/other-tool"
before=$(cd "$home" && find . | sort)

for round in 1 2; do
  HOME="$home" XDG_DATA_HOME= bash "$scripts/install-user.sh" "$tree" > "$work/install-$round" \
    || fail "install-user.sh failed (round $round)"
done
for path in ".vst3/Tessaline.vst3/Contents/$(uname -m)-linux/Tessaline.so" .lv2/Tessaline.lv2/presets.ttl \
            .local/bin/tessaline .local/share/applications/tessaline.desktop \
            .local/share/icons/hicolor/256x256/apps/tessaline.png ".vst3/presets/Korvane Records/Tessaline/Monsoon.vstpreset"; do
  [ -e "$home/$path" ] || fail "the user install put nothing at ~/$path"
  said=$home/${path%%.vst3/Contents/*}
  said=${said%%.lv2/*}
  grep -qF "$said" "$work/install-2" || fail "the user install does not say it put ~/$path"
done
grep -qxF "Exec=\"$home/.local/bin/tessaline\"" "$home/.local/share/applications/tessaline.desktop" \
  || fail "the menu entry does not start the installed program"
[ -e "$home/Library" ] && fail "the install made ~/Library"

HOME="$home" XDG_DATA_HOME= bash "$scripts/uninstall.sh" > /dev/null || fail "uninstall.sh failed"
after=$(cd "$home" && find . | sort)
if [ "$before" != "$after" ]; then
  diff <(echo "$before") <(echo "$after") || true
  fail "the uninstall did not leave the home folder as it found it"
fi

# With XDG_DATA_HOME set, the menu entry and the record go there.
HOME="$home" XDG_DATA_HOME="$work/data" bash "$scripts/install-user.sh" "$tree" > /dev/null
[ -e "$work/data/applications/tessaline.desktop" ] || fail "XDG_DATA_HOME is not where the menu entry went"
HOME="$home" XDG_DATA_HOME="$work/data" bash "$scripts/uninstall.sh" > /dev/null
[ -e "$work/data" ] && fail "the uninstall left the data folder it made"
after=$(cd "$home" && find . | sort)
[ "$before" = "$after" ] || fail "install and uninstall with XDG_DATA_HOME changed the home folder"

finish "installed tree, user install and uninstall"
