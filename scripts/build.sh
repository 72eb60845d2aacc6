#!/usr/bin/env bash
# One command from a fresh clone: installs what is missing, builds every format and the renderer,
# renders the demo signal through a factory preset, then installs Tessaline for the current user
# (scripts/install-user.sh). `--no-install` or TESSALINE_NO_INSTALL=1 leaves the install out.
set -euo pipefail
install_for_user=1
[ "${TESSALINE_NO_INSTALL:-0}" = 1 ] && install_for_user=0
for arg in "$@"; do
  case "$arg" in
    --no-install) install_for_user=0 ;;
    *) echo "usage: scripts/build.sh [--no-install]" >&2; exit 2 ;;
  esac
done
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${TESSALINE_BUILD_DIR:-$root/build}"
export CCACHE_BASEDIR="$root"

bash "$root/scripts/configure.sh"
# What a user installs: the plug-in formats, the Standalone and the renderer. The tests build
# the rest (scripts/test.sh).
cmake --build "$build" --target Tessaline_All tessaline-render TessalineVst3Presets

artefacts="$build/Tessaline_artefacts/Release"
demo="$build/tessaline-demo.wav"
"$build/bin/tessaline-render" "$demo" --preset "Tidal Sweep" --tempo 96 >/dev/null

cat <<MSG

Tessaline is built:
  VST3        $artefacts/VST3/Tessaline.vst3
  LV2         $artefacts/LV2/Tessaline.lv2
  Standalone  $artefacts/Standalone/Tessaline

The demo signal, rendered through the factory preset "Tidal Sweep" at 96 BPM:
  $demo
Render your own files with:
  $build/bin/tessaline-render INPUT.wav OUTPUT.wav --preset "Rain on Glass"

MSG

if [ "$install_for_user" = 1 ]; then
  # The installed tree is staged in the build folder, then mapped into the user's folders.
  tree="$build/user-install-tree"
  rm -rf "$tree"
  cmake --install "$build" --prefix "$tree" >/dev/null
  bash "$root/scripts/install-user.sh" "$tree"
else
  echo "Not installed (--no-install); scripts/install-user.sh installs it for your user later."
fi
