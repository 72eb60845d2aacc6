#!/usr/bin/env bash
# Installs Tessaline for the current user from an installed tree (what `cmake --install` puts
# under a prefix: lib/vst3, lib/lv2, bin, share), into the folders hosts and desktops look in:
#   ~/.vst3, ~/.lv2, ~/.local/bin, $XDG_DATA_HOME (~/.local/share) for the menu entry and icon,
#   ~/.vst3/presets/Korvane Records/Tessaline for the factory presets.
# What it puts there is listed in $XDG_DATA_HOME/tessaline/installed-files, which uninstall.sh
# reads to remove exactly that. Usage: install-user.sh [TREE] (default: this script's folder,
# as in the tarball).
set -euo pipefail
tree=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")}" && pwd)

for part in lib/vst3/Tessaline.vst3 lib/lv2/Tessaline.lv2 bin/tessaline; do
  if [ ! -e "$tree/$part" ]; then
    echo "install-user: $tree has no $part; give the folder 'cmake --install' wrote to" >&2
    exit 1
  fi
done

: "${HOME:?install-user: HOME is not set}"
data_home="${XDG_DATA_HOME:-}"
[[ "$data_home" == /* ]] || data_home="$HOME/.local/share"

vst3="$HOME/.vst3"
lv2="$HOME/.lv2"
bin="$HOME/.local/bin"
presets="$vst3/presets/Korvane Records/Tessaline"
record_dir="$data_home/tessaline"
record="$record_dir/installed-files"

installed=()
created=()

# Makes a folder and remembers which of its ancestors did not exist before, so that the
# uninstall takes away only folders this install made.
make_folder() {
  local folder="$1" missing=()
  while [ ! -d "$folder" ]; do
    missing=("$folder" "${missing[@]}")
    folder=$(dirname "$folder")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  mkdir -p "${missing[-1]}"
  created+=("${missing[@]}")
}

# A bundle is copied beside its place and then moved there, so a host never loads half of one.
put_folder() {
  local from="$1" into="$2"
  local target
  target="$into/$(basename "$from")"
  make_folder "$into"
  rm -rf "$target.installing"
  cp -R "$from" "$target.installing"
  rm -rf "$target"
  mv "$target.installing" "$target"
  installed+=("$target")
}

put_file() {
  local from="$1" target="$2" mode="$3"
  make_folder "$(dirname "$target")"
  install -m "$mode" "$from" "$target"
  installed+=("$target")
}

put_folder "$tree/lib/vst3/Tessaline.vst3" "$vst3"
put_folder "$tree/lib/lv2/Tessaline.lv2" "$lv2"
put_file "$tree/bin/tessaline" "$bin/tessaline" 755
[ -e "$tree/bin/tessaline-render" ] && put_file "$tree/bin/tessaline-render" "$bin/tessaline-render" 755
put_file "$tree/share/icons/hicolor/256x256/apps/tessaline.png" "$data_home/icons/hicolor/256x256/apps/tessaline.png" 644
for preset in "$tree/share/vst3/presets/Korvane Records/Tessaline/"*.vstpreset; do
  put_file "$preset" "$presets/$(basename "$preset")" 644
done

# The menu entry starts the program by its full path, quoted as desktop entries quote: ~/.local/bin
# is not on every PATH.
desktop_quoted() {
  local text="$1" backslash='\'
  text=${text//"$backslash"/"$backslash$backslash$backslash$backslash"}
  text=${text//\"/"$backslash$backslash\""}
  text=${text//\`/"$backslash$backslash\`"}
  text=${text//\$/"$backslash$backslash\$"}
  text=${text//%/%%}
  printf '"%s"' "$text"
}
desktop="$data_home/applications/tessaline.desktop"
make_folder "$(dirname "$desktop")"
while IFS= read -r line; do
  case "$line" in
    Exec=*) printf 'Exec=%s\n' "$(desktop_quoted "$bin/tessaline")" ;;
    *) printf '%s\n' "$line" ;;
  esac
done < "$tree/share/applications/tessaline.desktop" > "$desktop.installing"
mv "$desktop.installing" "$desktop"
chmod 644 "$desktop"
installed+=("$desktop")

# One line per item: what it is, a tab, its path. Folders the install made come last.
make_folder "$record_dir"
{
  [ -f "$record" ] && grep $'^created\t' "$record" || true
  printf 'installed\t%s\n' "${installed[@]}"
  [ ${#created[@]} -eq 0 ] || printf 'created\t%s\n' "${created[@]}"
} > "$record.new"
mv "$record.new" "$record"

echo "Tessaline is installed for $(id -un):"
printf '  %s\n' "${installed[@]}"
echo "Remove it with scripts/uninstall.sh (uninstall.sh in the tarball); your own presets stay."
