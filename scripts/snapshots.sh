#!/usr/bin/env bash
# Paints the editor's three pages, after the demo signal has gone through a factory preset, into
# docs/snapshots/{main,advanced,mod}.png, and the about overlay into docs/snapshots/about.png,
# then all four again at scale 2, as a 200 % window or a HiDPI screen shows them, into
# docs/snapshots/*-2x.png (the pictures the README shows). Builds the renderer first if it is
# missing or out of date.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${TESSALINE_BUILD_DIR:-$root/build}"
preset="${TESSALINE_SNAPSHOT_PRESET:-Tidal Sweep}"
export CCACHE_BASEDIR="$root"

[[ -f "$build/build.ninja" || -f "$build/Makefile" ]] || bash "$root/scripts/configure.sh"
cmake --build "$build" --target tessaline-render

out="$root/docs/snapshots"
mkdir -p "$out"
for scale in 1 2; do
    suffix=$([[ $scale == 1 ]] && echo "" || echo "-${scale}x")
    for page in main advanced mod; do
        "$build/bin/tessaline-render" --preset "$preset" --snapshot "$out/$page$suffix.png" --page "$page" --scale "$scale"
    done
    "$build/bin/tessaline-render" --preset "$preset" --snapshot "$out/about$suffix.png" --about --scale "$scale"
done
