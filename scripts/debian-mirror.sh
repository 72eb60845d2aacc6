#!/usr/bin/env bash
# Prints the address of the Debian archive this machine's apt uses (for example
# http://mirror.example.org/debian/), as apt itself reads its sources: one-line and deb822
# files, options in brackets and third-party sources alike. The archive is the source whose
# suite is this release's codename with a "main" component. TESSALINE_DEBIAN_MIRROR overrides
# the detection. Extra arguments go to apt-get (the tests point it at sample configurations).
set -euo pipefail

if [ -n "${TESSALINE_DEBIAN_MIRROR:-}" ]; then
  echo "$TESSALINE_DEBIAN_MIRROR"
  exit 0
fi

codename=${TESSALINE_DEBIAN_CODENAME:-$(. /etc/os-release && echo "${VERSION_CODENAME:-}")}
apt-get "$@" indextargets --no-release-info --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)' \
    'Created-By: Packages' 2>/dev/null \
  | awk -v codename="$codename" '$1 == "deb" && $3 == codename && $4 == "main" { print $2; exit }'
