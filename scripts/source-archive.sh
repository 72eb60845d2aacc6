#!/usr/bin/env bash
# Writes the source archive published with every version, <name>-<version>-source.zip, from the
# committed tree (HEAD): what the about overlay promises when no source address is configured.
# Usage: scripts/source-archive.sh [OUTPUT_DIR]   (default: the current directory; created if missing)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out_arg=${1:-.}
# A folder that does not exist yet is created; anything else in its place is refused.
if [[ -e "$out_arg" && ! -d "$out_arg" ]]; then
    echo "source-archive: '$out_arg' is not a folder" >&2
    exit 1
fi
if ! mkdir -p -- "$out_arg" 2>/dev/null; then
    echo "source-archive: cannot create the folder '$out_arg'" >&2
    exit 1
fi
out_dir=$(cd -- "$out_arg" && pwd)

# The name and version come from the CMake project, like the plug-in's own.
read -r name version < <(sed -n 's/^project(\([A-Za-z0-9_-]*\) VERSION \([0-9.]*\).*/\1 \2/p' "$root/CMakeLists.txt")
if [[ -z "${name:-}" || -z "${version:-}" ]]; then
    echo "source-archive: no project name and version in $root/CMakeLists.txt" >&2
    exit 1
fi

for required in LICENSE NOTICES.md CMakeLists.txt; do
    if ! git -C "$root" cat-file -e "HEAD:$required" 2>/dev/null; then
        echo "source-archive: $required is not committed; the archive holds only the committed tree" >&2
        exit 1
    fi
done
if [[ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]]; then
    echo "source-archive: note: uncommitted changes are not in the archive" >&2
fi

prefix="$name-$version-source"
archive="$out_dir/$prefix.zip"
partial="$archive.partial"
trap 'rm -f "$partial"' EXIT
git -C "$root" archive --format=zip --prefix="$prefix/" --output="$partial" HEAD
mv -f "$partial" "$archive"
echo "$archive"
