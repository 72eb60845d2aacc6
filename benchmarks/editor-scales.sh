#!/usr/bin/env bash
# The editor's frame at scales 1, 1.5 and 2, each page and scale in a process of its own after a
# warm-up, the rounds taking turns: in one process, the images the editor keeps per scale would
# be made again at every switch of scale, and the first benchmark would pay the process's own
# warm-up, both of which bend the ratios. Prints the median CPU time per frame over ROUNDS and the
# ratios to scale 1 against their goals. BENCHMARK is BM_EditorFrame (every frame painted whole,
# the default) or BM_WindowFrame (only what each frame asks the window to repaint).
#
# Needs the benchmarks built (cmake --build build --target TessalineBenchmarks) and xvfb-run.
# usage: benchmarks/editor-scales.sh [ROUNDS] [SECONDS_PER_RUN] [BENCHMARK]
set -euo pipefail

rounds=${1:-5}
seconds=${2:-2}
benchmark=${3:-BM_EditorFrame}
case "$benchmark" in
    BM_EditorFrame | BM_WindowFrame) ;;
    *) echo "usage: benchmarks/editor-scales.sh [ROUNDS] [SECONDS_PER_RUN] [BM_EditorFrame|BM_WindowFrame]" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench=${TESSALINE_BENCHMARKS:-$root/build/bin/TessalineBenchmarks}
pages=(MAIN ADVANCED MOD)
scales=(10 15 20)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for ((round = 1; round <= rounds; ++round)); do
    for page in 0 1 2; do
        for scale in "${scales[@]}"; do
            xvfb-run -a "$bench" --benchmark_filter="^$benchmark/page:$page/scale_x10:$scale\$" \
                --benchmark_min_warmup_time=1 --benchmark_min_time="$seconds" \
                --benchmark_out="$work/run.csv" --benchmark_out_format=csv >/dev/null 2>&1
            awk -F, -v key="$page $scale" -v name="\"$benchmark/" 'index($0, name) == 1 { print key, $4 }' "$work/run.csv" >>"$work/times"
        done
    done
done

source "$root/benchmarks/median.sh"

echo "$benchmark; CPU: $(lscpu | sed -n 's/^Model name: *//p' | head -n 1), $(nproc) cores; median of $rounds rounds"
echo
echo "| page | scale 1 (ms) | scale 1.5 (ms) | scale 2 (ms) | 1.5 / 1 (goal ≤ 1.5) | 2 / 1 (goal ≤ 2.0) |"
echo "|---|---|---|---|---|---|"
for page in 0 1 2; do
    declare -A ms=()
    for scale in "${scales[@]}"; do
        ms[$scale]=$(awk -v p="$page" -v s="$scale" '$1 == p && $2 == s { print $3 }' "$work/times" | median)
    done
    awk -v n="${pages[$page]}" -v a="${ms[10]}" -v b="${ms[15]}" -v c="${ms[20]}" \
        'BEGIN { printf "| %s | %.2f | %.2f | %.2f | %.2f | %.2f |\n", n, a, b, c, b / a, c / a }'
done
