#!/usr/bin/env bash
# Removes what install-user.sh put into the current user's folders, as its record lists it, and
# nothing else: presets the user saved stay, and a folder the install made goes only when it is
# empty.
set -euo pipefail
: "${HOME:?uninstall: HOME is not set}"
data_home="${XDG_DATA_HOME:-}"
[[ "$data_home" == /* ]] || data_home="$HOME/.local/share"
record="$data_home/tessaline/installed-files"

if [ ! -f "$record" ]; then
  echo "uninstall: Tessaline is not installed for $(id -un) (no $record)"
  exit 0
fi

# Only paths inside the folders the install writes to are taken from the record.
inside_install_folders() {
  case "$1" in
    */../* | */..) return 1 ;;
    "$HOME/.vst3/"* | "$HOME/.lv2/"* | "$HOME/.local/"* | "$data_home/"*) return 0 ;;
    *) return 1 ;;
  esac
}

created=()
while IFS=$'\t' read -r kind path; do
  inside_install_folders "$path/" || continue
  case "$kind" in
    installed)
      if [ -e "$path" ] || [ -L "$path" ]; then
        rm -rf -- "$path"
        echo "removed $path"
      fi ;;
    created) created=("$path" "${created[@]}") ;; # deepest first
  esac
done < "$record"

rm -f -- "$record"
rmdir -- "$(dirname "$record")" 2>/dev/null || true
for folder in "${created[@]}"; do
  rmdir -- "$folder" 2>/dev/null || true
done
echo "Tessaline is uninstalled for $(id -un)."
