#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through CTest.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${TESSALINE_BUILD_DIR:-$root/build}"
export CCACHE_BASEDIR="$root"

bash "$root/scripts/configure.sh"
cmake --build "$build"
# Editor tests open menus and dialogs: the whole suite runs under one virtual display.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$build" --output-on-failure "$@"

# Then the sanitizer builds, the ThreadSanitizer concurrency run and the bounded fuzzing
# (scripts/sanitize.sh). TESSALINE_SKIP_SANITIZERS=1 leaves them out of a quick local run.
if [ "${TESSALINE_SKIP_SANITIZERS:-0}" != 1 ]; then
  bash "$root/scripts/sanitize.sh"
fi
