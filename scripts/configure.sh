#!/usr/bin/env bash
# Set-up plus CMake configure of build/ (Release, Ninja); extra arguments go to cmake.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"
build="${TESSALINE_BUILD_DIR:-$root/build}"
# Configure when there is no cache yet, when asked to, or when the JUCE tree the cache names is
# not the one asked for (TESSALINE_JUCE_DIR changed) or no longer exists.
cached_juce=$(sed -n 's/^TESSALINE_JUCE_DIR:PATH=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
stale_juce=0
if [ -n "${TESSALINE_JUCE_DIR:-}" ] && [ "$TESSALINE_JUCE_DIR" != "$cached_juce" ]; then
  stale_juce=1
elif [ -n "$cached_juce" ] && [ ! -f "$cached_juce/CMakeLists.txt" ]; then
  stale_juce=1
  rm -f "$build/CMakeCache.txt" # forget the vanished tree so the default is found again
fi
if [ ! -f "$build/CMakeCache.txt" ] || [ $# -gt 0 ] || [ "$stale_juce" = 1 ]; then
  juce_arg=()
  [ -n "${TESSALINE_JUCE_DIR:-}" ] && juce_arg=(-DTESSALINE_JUCE_DIR="$TESSALINE_JUCE_DIR")
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${juce_arg[@]}" "$@"
fi
