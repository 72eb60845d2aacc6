#!/usr/bin/env bash
# scripts/source-archive.sh with output folders that do not exist yet, or are not folders.
set -euo pipefail
script=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)/source-archive.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# A folder that does not exist, two levels deep: created, and the archive written into it.
target="$work/new/archives"
if out=$(bash "$script" "$target" 2>"$work/err"); then
  if [ -f "$out" ] && [ "$(dirname "$out")" = "$target" ] && unzip -tq "$out" >/dev/null; then
    echo "ok: a missing folder is created"
  else
    fail "a missing folder: no archive in it ($out)"
  fi
else
  fail "a missing folder: exit $?: $(cat "$work/err")"
fi

# A file where the folder should be: refused in one line, the file left as it was.
echo "keep" > "$work/file"
if bash "$script" "$work/file" >/dev/null 2>"$work/err"; then
  fail "a file as the folder was accepted"
elif [ "$(wc -l < "$work/err")" -ne 1 ] || ! grep -q "^source-archive: .*is not a folder" "$work/err"; then
  fail "a file as the folder: expected one line saying so, got: $(cat "$work/err")"
elif [ "$(cat "$work/file")" != keep ]; then
  fail "a file as the folder was changed"
else
  echo "ok: a file as the folder is refused in one line"
fi

# A folder that cannot be created, below a file: one line too.
if bash "$script" "$work/file/below" >/dev/null 2>"$work/err"; then
  fail "a folder below a file was accepted"
elif [ "$(wc -l < "$work/err")" -ne 1 ] || ! grep -q "^source-archive: cannot create" "$work/err"; then
  fail "a folder below a file: expected one line saying so, got: $(cat "$work/err")"
else
  echo "ok: a folder that cannot be created is refused in one line"
fi

[ "$failures" -eq 0 ]
