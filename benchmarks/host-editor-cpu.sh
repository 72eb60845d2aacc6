#!/usr/bin/env bash
# What an open editor window costs in a real host: jalv with JACK's dummy backend under Xvfb, fed a
# sine, for Tessaline's LV2 and three peer plug-ins. For each plug-in, in turns, the host runs
# without a window (jalv) and with one (jalv.gtk3); the CPU time of the host process plus the X
# server over SECONDS is taken in each case, and the frames the window shows are counted from the
# X server's damage events. Prints medians over ROUNDS, in % of one core.
#
# Needs Debian's xvfb, x11-utils, jackd2, jalv, python3-xlib, lsp-plugins-lv2
# and x42-plugins, and the LV2 built (cmake --build build --target Tessaline_LV2).
# usage: benchmarks/host-editor-cpu.sh [SECONDS] [ROUNDS]
set -euo pipefail

seconds=${1:-30}
rounds=${2:-3}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
lv2=${TESSALINE_LV2_DIR:-$root/build/Tessaline_artefacts/Release/LV2}
export LV2_PATH="$lv2:/usr/lib/x86_64-linux-gnu/lv2:/usr/lib/lv2"

# name|URI, in the order they take turns.
plugins=(
    "Tessaline|$(sed -n 's/^<\(.*\)>$/\1/p' "$lv2/Tessaline.lv2/manifest.ttl" | head -n 1)"
    "LSP Spectrum Analyzer x2|http://lsp-plug.in/plugins/lv2/spectrum_analyzer_x2"
    "x42 fil4 stereo|http://gareus.org/oss/lv2/fil4#stereo"
    "LSP Graphic Equalizer x32 Stereo|http://lsp-plug.in/plugins/lv2/graph_equalizer_x32_stereo"
)

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export DISPLAY=:$((90 + RANDOM % 100))
Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
pids+=("$xvfb")
export JACK_DEFAULT_SERVER="editor-cpu-$$" JACK_NO_AUDIO_RESERVATION=1
jackd --no-realtime -d dummy -r 48000 -p 512 >"$work/jack.log" 2>&1 &
pids+=("$!")
sleep 2
jack_simple_client >"$work/sine.log" 2>&1 &
pids+=("$!")
sleep 1

ticks_per_second=$(getconf CLK_TCK)
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Counts the damage reports of the whole screen for the given seconds: one per painted frame.
count_frames() {
    /usr/bin/python3 - "$1" <<'PY'
import sys, time
from Xlib import display
from Xlib.ext import damage
d = display.Display()
root = d.screen().root
d.damage_query_version()
notify = d.query_extension('DAMAGE').first_event + damage.DamageNotifyCode
handle = root.damage_create(damage.DamageReportNonEmpty)
frames, end = 0, time.time() + float(sys.argv[1])
while time.time() < end:
    while d.pending_events():
        event = d.next_event()
        if event.type == notify:
            frames += 1
            d.damage_subtract(handle, 0, 0)
    time.sleep(0.002)
print(frames)
PY
}

# Runs one host on the plug-in; prints "cpu% frames/s window-size".
measure() {
    local host=$1 uri=$2
    # The console host quits at the end of its input: it gets one that lasts the measurement.
    # The two hosts name their JACK client with different options.
    local name=(-n "tested-$$")
    [[ $host == jalv.gtk3 ]] && name=("--jack-name=tested-$$")
    "$host" "${name[@]}" -x "$uri" < <(sleep $((seconds + 60))) >"$work/host.log" 2>&1 &
    local pid=$!
    sleep 4
    # The sine into the plug-in's first two audio inputs.
    local inputs
    inputs=$(jack_lsp -p -t "tested-$$" | awk '/^[^ \t]/ { port = $0; next }
                                              /input/ { input[port] = 1 } /audio/ { audio[port] = 1 }
                                              END { for (p in input) if (p in audio) print p }' | sort | head -n 2)
    local side=1
    for port in $inputs; do
        jack_connect "simple:output$side" "$port" 2>/dev/null || jack_connect simple:output "$port" 2>/dev/null || true
        side=2
    done
    sleep 2
    local size=-
    if [[ $host == jalv.gtk3 ]]; then
        size=$(xwininfo -root -tree | grep -E '\) +[0-9]+x[0-9]+\+' | grep -vE '"(jalv|Jalv)' \
                   | grep -oE '[0-9]+x[0-9]+' | sort -t x -k1,1nr | head -n 1)
    fi
    local host0 x0 frames host1 x1
    host0=$(ticks "$pid"); x0=$(ticks "$xvfb")
    frames=$(count_frames "$seconds")
    host1=$(ticks "$pid"); x1=$(ticks "$xvfb")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    sleep 1
    awk -v t=$((host1 - host0 + x1 - x0)) -v hz="$ticks_per_second" -v s="$seconds" -v f="$frames" -v size="$size" \
        'BEGIN { printf "%.1f %.1f %s\n", 100 * t / hz / s, f / s, size }'
}

source "$root/benchmarks/median.sh"

for ((round = 1; round <= rounds; ++round)); do
    for entry in "${plugins[@]}"; do
        name=${entry%%|*}
        uri=${entry#*|}
        read -r closed _ _ < <(measure jalv "$uri")
        read -r open fps size < <(measure jalv.gtk3 "$uri")
        echo "$name|$closed|$open|$fps|$size" >>"$work/results"
    done
done

echo "| plug-in (window size) | without window | with window | the window's cost | frames/s |"
echo "|---|---|---|---|---|"
for entry in "${plugins[@]}"; do
    name=${entry%%|*}
    rows=$(grep -F "$name|" "$work/results")
    closed=$(cut -d'|' -f2 <<<"$rows" | median)
    open=$(cut -d'|' -f3 <<<"$rows" | median)
    fps=$(cut -d'|' -f4 <<<"$rows" | median)
    size=$(cut -d'|' -f5 <<<"$rows" | head -n 1)
    awk -v n="$name" -v c="$closed" -v o="$open" -v f="$fps" -v s="${size/x/ × }" \
        'BEGIN { printf "| %s (%s) | %.1f | %.1f | %.1f | %.0f |\n", n, s, c, o, o - c, f }'
done
