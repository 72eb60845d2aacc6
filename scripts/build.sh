#!/usr/bin/env bash
# One command from a fresh clone: installs what is missing, builds every format and the renderer,
# then renders the demo signal through a factory preset.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${TESSALINE_BUILD_DIR:-$root/build}"
export CCACHE_BASEDIR="$root"

bash "$root/scripts/configure.sh"
# What a user installs: the plug-in formats, the Standalone and the renderer. The tests build
# the rest (scripts/test.sh).
cmake --build "$build" --target Tessaline_All tessaline-render

artefacts="$build/Tessaline_artefacts/Release"
demo="$build/tessaline-demo.wav"
"$build/bin/tessaline-render" "$demo" --preset "Tidal Sweep" --tempo 96 >/dev/null

cat <<MSG

Tessaline is built:
  VST3        $artefacts/VST3/Tessaline.vst3
  LV2         $artefacts/LV2/Tessaline.lv2
  Standalone  $artefacts/Standalone/Tessaline

Install for your user:
  mkdir -p ~/.vst3 ~/.lv2
  cp -r "$artefacts/VST3/Tessaline.vst3" ~/.vst3/
  cp -r "$artefacts/LV2/Tessaline.lv2" ~/.lv2/

The demo signal, rendered through the factory preset "Tidal Sweep" at 96 BPM:
  $demo
Render your own files with:
  $build/bin/tessaline-render INPUT.wav OUTPUT.wav --preset "Rain on Glass"
MSG
