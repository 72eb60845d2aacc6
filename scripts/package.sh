#!/usr/bin/env bash
# Builds the Debian package and the tarball (CPack) into build/packages/. The .deb installs under
# /usr; the tarball unpacks into one folder with install.sh, which installs for the current user.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${TESSALINE_BUILD_DIR:-$root/build}"
export CCACHE_BASEDIR="$root"

bash "$root/scripts/configure.sh"
cmake --build "$build" --target Tessaline_All tessaline-render TessalineVst3Presets
(cd "$build" && cpack --config CPackConfig.cmake)
ls -1 "$build/packages/"*.deb "$build/packages/"*.tar.gz
