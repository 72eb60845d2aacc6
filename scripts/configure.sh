#!/usr/bin/env bash
# Set-up plus CMake configure of build/ (Release, Ninja); extra arguments go to cmake.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"
build="${TESSALINE_BUILD_DIR:-$root/build}"
if [ ! -f "$build/CMakeCache.txt" ] || [ $# -gt 0 ]; then
  juce_arg=()
  [ -n "${TESSALINE_JUCE_DIR:-}" ] && juce_arg=(-DTESSALINE_JUCE_DIR="$TESSALINE_JUCE_DIR")
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${juce_arg[@]}" "$@"
fi
