#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through CTest.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${TESSALINE_BUILD_DIR:-$root/build}"
export CCACHE_BASEDIR="$root"

bash "$root/scripts/configure.sh"
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure "$@"
