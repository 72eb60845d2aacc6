#!/usr/bin/env bash
# Starts the Standalone on the X display it is given (CTest runs it under xvfb-run), lets it run
# for a few seconds and fails if it dies, shows no editor-sized window or prints an error.
# usage: opens-window.sh STANDALONE [SECONDS]
set -u

app=$1
seconds=${2:-5}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/output.txt

# A home of its own: the Standalone keeps its settings there and the plug-in its presets.
HOME=$work XDG_CONFIG_HOME=$work/.config XDG_DATA_HOME=$work/.local/share "$app" >"$log" 2>&1 &
pid=$!
sleep "$seconds"

status=0
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "the Standalone exited after less than $seconds s with status $?"
    status=1
else
    # The window holds the 892 x 292 editor (and the Standalone's own title bar).
    window=$(xwininfo -root -tree | grep -E '"Tessaline": \(' | head -n 1)
    size=$(grep -oE '[0-9]+x[0-9]+\+' <<<"$window" | head -n 1)
    width=${size%%x*}
    height=${size#*x}; height=${height%+}
    if [[ -z $size || $width -lt 892 || $height -lt 292 ]]; then
        echo "no window large enough for the editor: '${window:-none}'"
        status=1
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null
fi

# Without a sound card ALSA says so on stderr: that is the machine, not the plug-in.
errors=$(grep -v '^ALSA lib ' "$log")
if [[ -n $errors ]]; then
    echo "the Standalone printed:"
    echo "$errors"
    status=1
fi
exit $status
