#!/usr/bin/env bash
# One bounded fuzzing run: fresh seeds from the current build, then libFuzzer for a fixed time.
# Usage: run.sh <fuzzer> <seed tool> state|preset <seconds> <work folder>
# Any crash, sanitizer report, broken check or input slower than 10 s fails the run; the input
# is kept in <work folder>/artifacts-<kind>/.
set -euo pipefail
fuzzer=$1 seeds=$2 kind=$3 seconds=$4 work=$5
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

corpus="$work/corpus-$kind"
seed_dir="$work/seeds-$kind"
artifacts="$work/artifacts-$kind"
rm -rf "$seed_dir"
mkdir -p "$corpus" "$seed_dir" "$artifacts"

"$seeds" "$kind" "$seed_dir"

# New findings go to the first folder, which persists between runs in the build tree. The whole
# log stays beside it; a failure prints its end, with the report.
log="$work/$kind.log"
if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -dict="$here/tessaline.dict" -artifact_prefix="$artifacts/" -print_final_stats=1 \
    "$corpus" "$seed_dir" > "$log" 2>&1; then
  tail -n 80 "$log"
  echo "fuzz: $kind failed; the input is in $artifacts, the log in $log" >&2
  exit 1
fi
grep '^stat::' "$log"
